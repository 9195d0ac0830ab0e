/*
 * Draws one mine row from a SoilBlockData. init has to run before SetData, because it looks up the
 * tile images that SetData paints; cells without an image are skipped. SetData applies the layout,
 * shows or hides each side by its rankNum, lays out the gems through CreateGem and finishes with
 * RefreshUi for the texts. The two log methods go the other way and read the row back from the
 * scene objects.
 */
#include "ranking/SoilBlockItem.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"

#include <spdlog/spdlog.h>

namespace Block {

namespace {

struct TileName {
    int code;
    const char* sprite;
};
// Read in both directions, code to name by GetSprite and name to code by GetState. Each takes the
// first match, so codes and names must both stay unique.
constexpr TileName kTiles[] = {{1, "stone1"}, {2, "stone2"}, {3, "stone3"}, {4, "stone4"}, {11, "wall1"},
                               {12, "wall2"}, {101, "gem1"}, {102, "gem2"}, {103, "gem3"}, {104, "gem4"}};

void Show(const Engine::Ref<Engine::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}
void Show(const Engine::Ref<Engine::RectTransform>& transform, bool shown) {
    if (transform) transform->gameObject().SetActive(shown);
}
void PlaceAt(Engine::RectTransform* transform, Engine::Vector3 position) {
    if (transform) transform->SetLocalPosition(position);
}
// The lamp is moved whatever its state; a state outside 1 to 3 only leaves it with an empty sprite
// name.
void SetLamp(const Engine::Ref<Engine::Image>& lamp, int state, Engine::Vector3 position) {
    if (!lamp) return;
    lamp->SetSprite(SoilBlockItem::kAtlas, SoilBlockItem::GetLightSprite(state));
    lamp->transform().SetLocalPosition(position);
}
void WriteTexts(const StudentInfo& info, const Engine::Ref<Engine::Text>& rank,
                const Engine::Ref<Engine::Text>& name, const Engine::Ref<Engine::Text>& score) {
    auto& config = ConfigManager::Instance();
    // rankNum counts from 0, so the best province, with rankNum 0, is shown as 1.
    if (rank) rank->SetText(NoxUtils::I18n::Format(config.GetKey("rank_num_tips07"), info.rankNum + 1));
    if (name)
        name->SetText(NoxUtils::I18n::Format(config.GetKey("rank_num_tips08"), ShownProvinceName(info)));
    if (score) score->SetText(NoxUtils::I18n::Format(config.GetKey("rank_num_tips09"), info.score));
}

} // namespace

void SoilBlockItem::init() {
    Engine::GameObject* block = gameObject().Find("block");
    if (!block) {
        spdlog::error("mine row '{}' has no \"block\" child; its tiles are not drawn", gameObject().name());
        // Leaves imgMatrix as it was; the rest of the row can still be filled by SetData.
        return;
    }
    for (int i = 0; i < BlockFormData::kRows; ++i)
        for (int j = 0; j < BlockFormData::kCols; ++j) {
            // Row first, then column, without padding: row 2, column 13 is the child "2_13".
            Engine::GameObject* tile = block->Find(std::to_string(i) + "_" + std::to_string(j));
            // A missing child is stored as null, which SetData skips and logPos prints as 0.
            imgMatrix[i][j] = tile ? tile->GetComponent<Engine::Image>() : nullptr;
        }
}

// The layout is optional. Without one the tiles, lamps, positions and gems stay as they were,
// while the visibility of plates and miners and the texts are still updated.
void SoilBlockItem::SetData(const SoilBlockData& data) {
    if (data.blockFormData) {
        const BlockFormData& form = *data.blockFormData;
        for (int i = 0; i < BlockFormData::kRows; ++i)
            for (int j = 0; j < BlockFormData::kCols; ++j)
                if (Engine::Image* tile = imgMatrix[i][j].Get())
                    tile->SetSprite(kAtlas, GetSprite(form.matrix[i][j]));
        if (left_rankImg) left_rankImg->transform().SetLocalPosition(form.titlePos[0]);
        if (right_rankImg) right_rankImg->transform().SetLocalPosition(form.titlePos[1]);
        SetLamp(leftLightIcon, form.lightData.state[0], form.lightData.lightPos[0]);
        SetLamp(rightLightIcon, form.lightData.state[1], form.lightData.lightPos[1]);
        PlaceAt(leftWorker.Get(), form.workerPos[0]);
        PlaceAt(rightWorker.Get(), form.workerPos[1]);
    }
    // Rank 0 is a real rank, so the test must include it; only negative values mean an empty slot.
    const bool left = data.leftDataInfo.rankNum >= 0, right = data.rightDataInfo.rankNum >= 0;
    Show(left_rankImg, left);
    Show(right_rankImg, right);
    Show(leftWorker, left);
    Show(rightWorker, right);
    if (data.blockFormData) {
        if (!right)
            Show(rightGemParent, false);
        else if (rightGemParent)
            CreateGem(data.blockFormData->rightGemPos, *rightGemParent);
        if (!left)
            Show(leftGemParent, false);
        else if (leftGemParent)
            CreateGem(data.blockFormData->leftGemPos, *leftGemParent);
    }
    RefreshUi(data);
}

// Leaves visibility alone, so a slot that becomes empty or filled needs SetData instead.
void SoilBlockItem::RefreshUi(const SoilBlockData& data) {
    WriteTexts(data.leftDataInfo, left_rankNumTxt, left_rnameTxt, left_rnumTxt);
    WriteTexts(data.rightDataInfo, right_rankNumTxt, right_rnameTxt, right_rnumTxt);
}

// Code 11 gives "wall1"; a code not in the table, such as 0, gives an empty name.
std::string SoilBlockItem::GetSprite(int state) {
    for (const TileName& tile : kTiles)
        if (tile.code == state) return tile.sprite;
    return {};
}

std::string SoilBlockItem::GetLightSprite(int state) {
    switch (state) {
    case 1:
        return "lightDown";
    case 2:
        return "lightRight";
    case 3:
        return "lightTop";
    default:
        return {};
    }
}

// The reverse of GetSprite: "gem2" gives 102.
int SoilBlockItem::GetState(const std::string& name) {
    for (const TileName& tile : kTiles)
        if (name == tile.sprite) return tile.code;
    return 0;
}

// With 3 children and 5 positions, the 3 are reused and 2 copies are added; with 3 children and 1
// position, the last 2 are hidden. Children are never removed, so a later, larger pile can use
// them again.
void SoilBlockItem::CreateGem(const std::vector<Engine::Vector3>& positions,
                              Engine::RectTransform& gemParent) {
    Engine::GameObject& parent = gemParent.gameObject();
    // Counted before any copy is made, because copies join the same parent; the loop below needs
    // the original number to tell reuse from copying.
    const size_t existing = parent.childCount();
    if (existing == 0) {
        if (!positions.empty())
            spdlog::warn("gem holder '{}' has no gem template; its gems are not drawn", parent.name());
        return;
    }
    // Does nothing when there are at least as many positions as children. With no positions it
    // hides them all, the template included.
    for (size_t k = positions.size(); k < existing; ++k) parent.children()[k]->SetActive(false);
    // Points to the object itself, not to its slot in the child list, so it still holds after that
    // list grows.
    Engine::GameObject* gemTemplate = parent.children()[0].get();
    for (size_t k = 0; k < positions.size(); ++k) {
        Engine::GameObject* gem =
            k < existing ? parent.children()[k].get() : &Engine::Instantiate(*gemTemplate, &parent);
        gem->transform().SetLocalPosition(positions[k]);
        // A reused child may have been hidden by an earlier, smaller pile.
        gem->SetActive(true);
    }
}

namespace {
// Writes x and y only; z is left out.
std::string PosText(Engine::Vector3 p) {
    return fmt::format("({}, {})", p.x, p.y);
}
} // namespace

// Prints the tiles as the same codes a layout's grid uses, one line per row, so the output can be
// compared with a layout directly.
void SoilBlockItem::logPos() const {
    std::string grid;
    for (int i = 0; i < BlockFormData::kRows; ++i) {
        for (int j = 0; j < BlockFormData::kCols; ++j) {
            const Engine::Image* tile = imgMatrix[i][j].Get();
            // A missing image, an image without a sprite and a sprite name outside the table all
            // print as 0.
            int code = tile && tile->sprite() ? GetState(tile->sprite()->name) : 0;
            grid += (j ? " " : "") + std::to_string(code);
        }
        grid += "\n";
    }
    spdlog::info("mine row tiles:\n{}", grid);
    // Lamps are logged as a pair, so one missing lamp drops the line for both; the plates below
    // follow the same rule.
    if (leftLightIcon && rightLightIcon)
        spdlog::info("lamps at {} and {}", PosText(leftLightIcon->transform().localPosition()),
                     PosText(rightLightIcon->transform().localPosition()));
    if (left_rankImg && right_rankImg)
        spdlog::info("plates at {} and {}", PosText(left_rankImg->transform().localPosition()),
                     PosText(right_rankImg->transform().localPosition()));
}

void SoilBlockItem::logGamPos() const {
    for (const auto* holder : {leftGemParent.Get(), rightGemParent.Get()}) {
        if (!holder) continue;
        std::string list;
        // Children that CreateGem hid as surplus are left out, so the list matches the positions
        // last laid out.
        for (const auto& gem : holder->gameObject().children())
            if (gem->activeSelf())
                list += (list.empty() ? "" : ", ") + PosText(gem->transform().localPosition());
        spdlog::info("gems of '{}': {}", holder->gameObject().name(), list);
    }
}

} // namespace Block

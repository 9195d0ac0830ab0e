#include "content/GameMainScene.h"
#include "content/EffectsBuilder.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/GameConfig.h"
#include "core/ops/OperatingMgr.h"
#include "core/run/GameManager.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/UIRoot.h"

namespace Content {

using namespace Engine;

namespace {

constexpr Vector2 kBoardCentre{0, 150};
constexpr Vector2 kSquareSize{108, 110};

GameObject& Place(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().SetAnchoredPosition(position);
    g.transform().SetSizeDelta(size);
    return g;
}

Image& Picture(GameObject& g, const char* atlas, const char* sprite) {
    Image& image = g.AddComponent<Image>();
    image.SetSprite(atlas, sprite);
    if (image.sprite() && image.sprite()->HasBorder()) image.SetType(Image::Type::Sliced);
    return image;
}

// One board cell: a dark tile with a highlight overlay above it, hidden until previewed.
GameObject& BuildCellTemplate(GameObject& parent) {
    GameObject& cell = Place("BlockBG", parent, {}, kSquareSize);
    Picture(cell, "BlockSpriteAtlas", "cell").SetRaycastTarget(false);
    auto& bg = cell.AddComponent<Block::BlockBG>();
    GameObject& white = Place("White", cell, {}, kSquareSize);
    Image& overlay = Picture(white, "BlockSpriteAtlas", "sm1");
    overlay.SetRaycastTarget(false);
    overlay.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    white.SetActive(false);
    bg.m_White = &overlay;
    cell.SetActive(false);
    return cell;
}

// One square of a piece or of the board.
GameObject& BuildSquareTemplate(GameObject& parent) {
    GameObject& square = Place("Block", parent, {}, kSquareSize);
    Image& image = Picture(square, "BlockSpriteAtlas", "sm1");
    image.SetRaycastTarget(false);
    auto& ui = square.AddComponent<Block::BlockUI>();
    ui.my_Image = &image;
    square.SetActive(false);
    return square;
}

void BuildGameMain(Scene&) {
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();

    GameObject& background = GameObject::Create("Background", &canvasObject);
    background.transform().Stretch();
    background.AddComponent<Image>().SetColor(Color::FromRGBA32(0x1E, 0x2A, 0x52));

    GameObject& templates = GameObject::Create("Templates", &canvasObject);
    templates.SetActive(false);
    GameObject& cellTemplate = BuildCellTemplate(templates);
    GameObject& squareTemplate = BuildSquareTemplate(templates);

    // The registry is the first component of the scene to wake.
    GameObject& rootObject = GameObject::Create("UIRoot", &canvasObject);
    auto& root = rootObject.AddComponent<Block::UIRoot>();
    root.BlockBG = &cellTemplate;
    root.Block = &squareTemplate;

    GameObject& boardFrame = Place("BoardFrame", canvasObject, kBoardCentre, {980, 1000});
    Picture(boardFrame, "BlockSpriteAtlas", "board_bg").SetRaycastTarget(false);

    GameObject& opsObject = GameObject::Create("OperatingMgr", &canvasObject);
    opsObject.transform().Stretch();
    auto& ops = opsObject.AddComponent<Block::OperatingMgr>();
    GameObject& board = Place("BlockParent", opsObject, kBoardCentre, {928, 944});
    GameObject& placed = Place("BlockPlaceParent", opsObject, kBoardCentre, {928, 944});
    ops.m_BlockParentTran = &board.transform();
    ops.m_BlockPlaceParent = &placed.transform();
    root.operatingMgr = &ops;

    BuildEffects(canvasObject);

    GameObject& managerObject = GameObject::Create("GameManager", &canvasObject);
    managerObject.AddComponent<Block::GameManager>();
}

} // namespace

void RegisterGameMainScene(SceneManager& scenes) { scenes.RegisterScene(kGameMainSceneName, BuildGameMain); }

nlohmann::json RunState() {
    auto* gm = Block::GameManager::Instance;
    if (!gm) return nullptr;
    const auto& cfg = gm->levelConfig;
    return {{"playing", Block::GameConfig::isPlayGame},
            {"score", cfg.GameScore()},
            {"level", cfg.Level},
            {"target", cfg.GameTargetScore},
            {"revives", cfg.GameADNum}};
}

nlohmann::json BoardState() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < Block::GameConfig::Row; ++i) {
        nlohmann::json row = nlohmann::json::array();
        for (int j = 0; j < Block::GameConfig::Col; ++j) {
            Block::BlockUI* square = Block::BlockMgr::BlockIcon[i][j].Get();
            row.push_back(square ? square->m_state : -1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Content

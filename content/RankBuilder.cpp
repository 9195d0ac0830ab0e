/*
 * Builds the province ranking's screen and the template of its rows. BuildRankBoard registers
 * BuildRow under the row's template name, lays out the scrolling mine with its header, and passes
 * the list, the template name and the request settings to UI_StudentInfo, which it returns.
 * BuildRow makes the tiles, calls BuildSide once for each side and copies the resulting handles
 * into the row's SoilBlockItem. The miners share one set of animation data. The component sits on
 * a holder that stays active while the panel below it is switched off.
 */
#include "content/RankBuilder.h"

#include "content/ScreenKit.h"
#include "core/decor/ArmatureFrameEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeletal/Armature.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ranking/LocationLookup.h"
#include "ranking/SoilBlockConfig.h"
#include "ranking/SoilBlockItem.h"
#include "ranking/UI_StudentInfo.h"

#include <memory>
#include <string>

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

// Taken from the row's component, so the pictures built here and its own use of the atlas cannot
// name different sheets.
constexpr const char* kAtlas = Block::SoilBlockItem::kAtlas;
constexpr float kTile = 67.5f;
// With 16 columns and 7 rows of tiles a mine row is 1080 wide and 472.5 tall.
constexpr Vector2 kRowSize{kTile * Block::BlockFormData::kCols, kTile* Block::BlockFormData::kRows};
constexpr Vector2 kPlateSize{230, 150};
constexpr Vector2 kMinerSize{120, 140};
// Used twice: as the header's height and as the strip the scroll view leaves free at the top.
constexpr float kHeaderHeight = 220;
// Where the miner's pick meets the stone, from the figure's centre.
constexpr Vector2 kPickTip{58, -52};

// A one-line label on a new child; lines below its rectangle are not drawn.
Text& Caption(GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color color,
              bool bold) {
    return Label(Node(name, parent, position, size), "", fontSize, color, {.bold = bold, .fit = Fit::Clip});
}

// The miner: a body and a pick that swings down and strikes; the strike raises "Event_StartEffect".
std::shared_ptr<ArmatureData> MinerData() {
    // Built on the first call and shared afterwards: each miner gets a pointer to the same data,
    // so a change to it would show in all of them.
    static const std::shared_ptr<ArmatureData> data = [] {
        auto d = std::make_shared<ArmatureData>();
        d->name = "miner";
        d->atlas = kAtlas;
        d->size = kMinerSize;
        d->bones.push_back({"pick", "miner_pick", {34, -18}, 0, {1, 1}, {40, 80}});
        ArmatureAnimationData swing;
        swing.name = "newAnimation_1";
        // Eight frames at 12 a second make one swing last two thirds of a second.
        swing.frameRate = 12;
        swing.playTimes = 0;
        // One angle for each frame: the pick is raised to 60, then comes down to -60 and starts
        // back.
        const float angles[] = {20, 45, 60, 45, 10, -30, -60, -35};
        for (float angle : angles) {
            ArmatureFrameData frame;
            frame.sprite = "miner_body";
            // The name must match the bone added above; the body's sprite stays the same and only
            // the pick turns.
            frame.bones.push_back({"pick", {0, 0}, angle, {1, 1}, {}, -1});
            swing.frames.push_back(std::move(frame));
        }
        // Frames count from 0, so frame 6 is the angle -60, the lowest point of the swing, half a
        // second after its start.
        swing.events.push_back({6, "Event_StartEffect"});
        d->animations.push_back(std::move(swing));
        // Called once the bones, frames and events are complete and before the data is handed out.
        d->Prepare();
        return d;
    }();
    return data;
}

// Carries the handles of one side from BuildSide to BuildRow, where they go into the separate left
// and right fields of the row. It owns none of the objects.
struct Side {
    Ref<Image> plate;
    Ref<Text> rank, name, score;
    Ref<Image> lamp;
    Ref<RectTransform> worker, gems;
    Ref<Armature> armature;
};

// The prefix makes the node names, such as "leftWorker" and "rightWorker". The lamp, the gem pile,
// the miner and the plate are all left at the row's centre; no place for either side is set here.
Side BuildSide(GameObject& row, const char* prefix) {
    Side side;
    const std::string p = prefix;
    GameObject& lamp = Node(p + "Light", row, {}, {96, 96});
    side.lamp = &Picture(lamp, kAtlas, "lightTop");

    // Zero-sized: it is just the origin of the pile, and moving it moves the gem under it.
    GameObject& gems = Node(p + "GemParent", row, {}, {0, 0});
    Node("Gem", gems, {}, {44, 40}).AddComponent<Image>().SetSprite(kAtlas, "gem_loose");
    side.gems = &gems.transform();

    GameObject& worker = Node(p + "Worker", row, {}, kMinerSize);
    // The figure and the spark effect are both children of the worker, so they move together when
    // the worker is placed.
    GameObject& figure = Node("Armature", worker, {}, kMinerSize);
    auto& armature = figure.AddComponent<Armature>();
    armature.SetData(MinerData());
    // Sparks where the pick strikes, on the figure's strike frame.
    GameObject& strike = Node("GemEffect", worker, kPickTip, {10, 10});
    // The listener sits on the worker but watches the figure's armature, so it needs both the
    // armature and the effect.
    auto& sparkle = worker.AddComponent<Block::ArmatureFrameEvent>();
    sparkle.armatureComponent = &armature;
    sparkle.gemEffect = &Sparkle(strike, 10, 14);
    side.worker = &worker.transform();
    side.armature = &armature;

    GameObject& plate = Node(p + "RankImg", row, {}, kPlateSize);
    side.plate = &Picture(plate, kAtlas, "rank_plate");
    const Color cream = Color::FromRGBA32(0xFF, 0xF4, 0xD6);
    // The three lines cover 22 to 62, -22 to 22 and -60 to -24, so they do not overlap and stay
    // within the plate's 75 above and below its centre.
    side.rank = &Caption(plate, "RankNum", {0, 42}, {210, 40}, 32, Color::FromRGBA32(0xFF, 0xD8, 0x4A), true);
    side.name = &Caption(plate, "Name", {0, 0}, {210, 44}, 36, cream, true);
    side.score = &Caption(plate, "Score", {0, -42}, {210, 36}, 28, cream, false);
    return side;
}

// One mine row: the 7 x 16 tiles under "block", then lamps, gem piles, miners and rank plates.
void BuildRow(GameObject& row) {
    // The root is handed in, not made by Node, so its size has to be set here.
    row.transform().SetSizeDelta(kRowSize);
    auto& item = row.AddComponent<Block::SoilBlockItem>();
    GameObject& block = Node("block", row, {}, kRowSize);
    for (int i = 0; i < Block::BlockFormData::kRows; ++i)
        for (int j = 0; j < Block::BlockFormData::kCols; ++j) {
            // Tiles are counted from the top left: i goes down, so y falls as it grows. In a row
            // of 1080 x 472.5, tile "0_0" has its centre at (-506.25, 202.5).
            Vector2 centre{-kRowSize.x / 2 + kTile * (j + 0.5f), kRowSize.y / 2 - kTile * (i + 0.5f)};
            GameObject& tile =
                Node(std::to_string(i) + "_" + std::to_string(j), block, centre, {kTile, kTile});
            Picture(tile, kAtlas, "stone1");
        }
    // Made after the tiles, so that both sides are drawn over the stone.
    Side left = BuildSide(row, "left"), right = BuildSide(row, "right");
    item.left_rankImg = left.plate;
    item.left_rankNumTxt = left.rank;
    item.left_rnameTxt = left.name;
    item.left_rnumTxt = left.score;
    item.right_rankImg = right.plate;
    item.right_rankNumTxt = right.rank;
    item.right_rnameTxt = right.name;
    item.right_rnumTxt = right.score;
    item.leftLightIcon = left.lamp;
    item.rightLightIcon = right.lamp;
    item.leftWorker = left.worker;
    item.rightWorker = right.worker;
    item.leftGemParent = left.gems;
    item.rightGemParent = right.gems;
    item.leftArmature = left.armature;
    item.rightArmature = right.armature;
    // A new row stays hidden until it is switched on, so its unplaced pieces do not show.
    row.SetActive(false);
}

} // namespace

Block::UI_StudentInfo& BuildRankBoard(GameObject& canvas) {
    // Registered before the component exists, so the template is known whenever the list asks for
    // it.
    Templates::Register(kRankRowTemplate, BuildRow);

    // Above the board and its pieces, below the pop-up dialogs.
    GameObject& holder = Cover("UI_StudentInfo", canvas);
    SortingCanvas(holder, "UI", 10);
    auto& info = holder.AddComponent<Block::UI_StudentInfo>();

    GameObject& panel = Cover("UiRankBoard", holder);
    Picture(panel, "UIAtlas", "white", true).SetColor(Color::FromRGBA32(0x1A, 0x12, 0x0E));

    GameObject& scroll = Cover("ScrollView", panel);
    // On a stretched node the size is relative to the parent: the view is 220 shorter, and moving
    // it down by half of that keeps its lower edge in place. On a panel 1920 tall it is 1700 tall
    // and starts 220 below the top.
    scroll.transform().SetSizeDelta({0, -kHeaderHeight});
    scroll.transform().SetAnchoredPosition({0, -kHeaderHeight / 2});
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.SetHorizontal(false);
    GameObject& viewport = Cover("Viewport", scroll);
    // The image is fully clear; the clipping is done by the RectMask2D.
    viewport.AddComponent<Image>().SetColor(Color::clear());
    viewport.AddComponent<RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& contentRect = content.transform();
    // Anchor and pivot are both at the top centre, so the content grows downwards and its first
    // row stays where it is.
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    // The height is left at 0 because the size fitter sets it from the stacked children.
    contentRect.SetSizeDelta({kRowSize.x, 0});
    content.AddComponent<VerticalLayoutGroup>();
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scrollRect.SetViewport(&viewport.transform());
    scrollRect.SetContent(&contentRect);

    // The layout group stacks children in their order, so the bedrock closes the mine just as long
    // as it is the last child. It is made before any row; the component gets it as itemDown.
    GameObject& bottom = Node("ItemDown", content, {}, {kRowSize.x, 160});
    Picture(bottom, kAtlas, "bedrock");

    GameObject& header = Node("Header", panel, {0, 0}, {0, kHeaderHeight});
    // Stretched across the panel's top edge and hung from it; the width of 0 means exactly as wide
    // as the panel.
    header.transform().SetAnchors({0, 1}, {1, 1});
    header.transform().SetPivot({0.5f, 1});
    Picture(header, "UIAtlas", "panel_dark", true);
    Text& headline = Caption(header, "RankNum", {-40, 0}, {820, 80}, 52, Color::white(), true);
    headline.SetText(Word("rank_num_tips02"));
    GameObject& close = ButtonNode("BtnClose", header, {460, 0}, {110, 110}, "UIAtlas", "icon_close");
    // The handler keeps a checked handle, not a reference, so a click after the board is gone does
    // nothing.
    Ref<Block::UI_StudentInfo> board = &info;
    close.GetComponent<Button>()->onClick().Add([board] {
        if (board) board->Close();
    });
    panel.SetActive(false);

    Block::LocationSettings location = Block::LocationSettings::Load();
    // The component was added further up and had none of these fields until now, so it must not
    // read them while it is being added.
    info.url = location.RequestUrl();
    info.requestTimeout = static_cast<float>(location.timeoutSeconds);
    info.rankNum = &headline;
    info.itemTemplate = kRankRowTemplate;
    info.scrollView = &scrollRect;
    info.itemDown = &bottom;
    info.panel = &panel;
    return info;
}

} // namespace Content

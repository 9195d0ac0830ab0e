#include "content/GameMainScene.h"
#include "content/BoardWiring.h"
#include "content/DialogsBuilder.h"
#include "content/EffectsBuilder.h"
#include "content/EndScreensBuilder.h"
#include "content/GuideBuilder.h"
#include "content/HomeBuilder.h"
#include "content/HudBuilder.h"
#include "content/RankBuilder.h"
#include "content/RewardsBuilder.h"
#include "content/ScreenKit.h"
#include "content/SettingsBuilder.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/decor/CameraControl.h"
#include "core/decor/CloudAnim.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/pool/BhvEasyPool.h"
#include "framework/ui/UIManager.h"
#include "model/GameConfig.h"
#include "screens/UIRoot.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr Vector2 kBoardCentre{0, 150};
constexpr Vector2 kSquareSize{108, 110};
// The three slots below the board. A slot's rectangle is what a finger can press: at the
// slot scale of 0.5 it covers 300 × 300 units, room for the tallest piece (5 rows).
constexpr float kSlotY = -640;
constexpr float kSlotX[3] = {-330, 0, 330};
constexpr Vector2 kSlotSize{600, 600};
// The remove-item preview rests out of sight; its rectangle is the blast area, 3 × 3 cells.
constexpr Vector2 kPreviewRest{-2000, 0};
constexpr Vector2 kPreviewSize{348, 354};

// The background covers twice the canvas, so that it still fills the view when the camera fit
// shrinks it for a wide screen (down to half the design's height-to-width ratio).
constexpr Vector2 kBackgroundSize{2160, 3840};
// The sky above the board, where the clouds drift between y = 100 and 250 of it.
constexpr Vector2 kSkyPosition{0, 560};
constexpr Vector2 kCloudSize{512, 256};
constexpr float kCloudAlpha = 0.3f;

// The clouds: a pool of cloud pictures as the sky's first child (its width is a cloud's, so a
// cloud has left the sky when its centre is half a cloud past the edge) and their drift.
void BuildSky(GameObject& parent) {
    GameObject& sky = Node("Sky", parent, kSkyPosition, {1080, 400});
    GameObject& holder = Node("CloudPool", sky, {}, kCloudSize);
    GameObject& cloud = Node("Cloud", holder, {}, kCloudSize);
    Picture(cloud, "UIAtlas", "cloud").SetColor({1, 1, 1, kCloudAlpha});
    cloud.SetActive(false);
    auto& pool = holder.AddComponent<BhvEasyPool>();
    pool.cloneObject = &cloud;
    pool.initCacheSize = 6;
    sky.AddComponent<Block::CloudAnim>().cloudPool = &pool;
}

// The camera, fitted with the background to the screen's shape when the scene starts.
void BuildCamera(GameObject& parent, GameObject& background) {
    auto camera = GameObject::CreateDetached("Main Camera");
    camera->AddComponent<Camera>().orthographic = true;
    auto& fit = camera->AddComponent<Block::CameraControl>();
    fit.width = 1080;
    fit.height = 1920;
    fit.gameBG = &background.transform();
    GameObject::Attach(std::move(camera), &parent);
}

// One board cell: a dark tile with a highlight overlay above it, hidden until previewed.
GameObject& BuildCellTemplate(GameObject& parent) {
    GameObject& cell = Node("BlockBG", parent, {}, kSquareSize);
    Picture(cell, "BlockSpriteAtlas", "cell");
    auto& bg = cell.AddComponent<Block::BlockBG>();
    GameObject& white = Node("White", cell, {}, kSquareSize);
    Image& overlay = Picture(white, "BlockSpriteAtlas", "sm1");
    overlay.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    white.SetActive(false);
    bg.m_White = &overlay;
    cell.SetActive(false);
    return cell;
}

// One square of a piece or of the board.
GameObject& BuildSquareTemplate(GameObject& parent) {
    GameObject& square = Node("Block", parent, {}, kSquareSize);
    Image& image = Picture(square, "BlockSpriteAtlas", "sm1");
    auto& ui = square.AddComponent<Block::BlockUI>();
    ui.my_Image = &image;
    square.SetActive(false);
    return square;
}

// A draggable piece with its own canvas, so that a lifted piece draws above everything.
Block::UIDrag& BuildDrag(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& slot = Node(name, parent, position, size);
    Canvas& canvas = SortingCanvas(slot, "UI", 1);
    auto& drag = slot.AddComponent<Block::UIDrag>();
    drag.parentRect = &parent.transform();
    drag.thisRect = &slot.transform();
    drag.can = &canvas;
    return drag;
}

// One of the three slots: an invisible press area and the turn icon, hidden until turning
// mode shows it at the slot's corner, clear of the squares of any piece (a 3 × 3 piece
// reaches 174 from the centre in the slot's own units).
Block::UIDrag& BuildSlot(const char* name, GameObject& parent, float x) {
    Block::UIDrag& drag = BuildDrag(name, parent, {x, kSlotY}, kSlotSize);
    drag.gameObject().AddComponent<Image>().SetColor(Color::clear());
    GameObject& icon = Node("RotateIcon", drag.gameObject(), {220, -220}, {110, 110});
    Picture(icon, "NewGameSpriteAtlas", "ico_wy");
    icon.SetActive(false);
    drag.m_RotateIcon = &icon;
    return drag;
}

// The remove-item preview: its picture marks the blast area, the bomb sits in its middle.
Block::UIDrag& BuildRemovePreview(GameObject& parent) {
    Block::UIDrag& drag = BuildDrag("RemovePeview", parent, kPreviewRest, kPreviewSize);
    drag.isDesItem = true;
    Picture(drag.gameObject(), "UIAtlas", "white", true).SetColor({1, 0.35f, 0.25f, 0.3f});
    GameObject& bomb = Node("Bomb", drag.gameObject(), {}, {150, 150});
    Picture(bomb, "NewGameSpriteAtlas", "ico_cx");
    return drag;
}

void BuildGameMain(Scene&) {
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();

    GameObject& background = Node("Background", canvasObject, {}, kBackgroundSize);
    background.AddComponent<Image>().SetColor(Color::FromRGBA32(0x1E, 0x2A, 0x52));
    BuildSky(canvasObject);
    BuildCamera(canvasObject, background);

    GameObject& templates = GameObject::Create("Templates", &canvasObject);
    templates.SetActive(false);
    GameObject& cellTemplate = BuildCellTemplate(templates);
    GameObject& squareTemplate = BuildSquareTemplate(templates);

    // The registry is the first component of the scene to wake.
    GameObject& rootObject = GameObject::Create("UIRoot", &canvasObject);
    auto& root = rootObject.AddComponent<Block::UIRoot>();

    // The board operations' object is the board: hiding it hides the frame, the cells, the
    // placed squares and the pieces. Its registry wakes before anything on the board.
    GameObject& opsObject = GameObject::Create("OperatingMgr", &canvasObject);
    opsObject.transform().Stretch();
    auto& boardRoot = opsObject.AddComponent<Block::BoardRoot>();
    boardRoot.BlockBG = &cellTemplate;
    boardRoot.Block = &squareTemplate;

    auto& ops = opsObject.AddComponent<Block::OperatingMgr>();
    GameObject& boardFrame = Node("BoardFrame", opsObject, kBoardCentre, {980, 1000});
    Picture(boardFrame, "BlockSpriteAtlas", "board_bg");
    GameObject& board = Node("BlockParent", opsObject, kBoardCentre, {928, 944});
    GameObject& placed = Node("BlockPlaceParent", opsObject, kBoardCentre, {928, 944});
    ops.m_BlockParentTran = &board.transform();
    ops.m_BlockPlaceParent = &placed.transform();
    // Finger points become local points of this full-screen area, the pieces' parent.
    GameObject& dragArea = GameObject::Create("BlockDragParent", &opsObject);
    dragArea.transform().Stretch();
    ops.m_LeftDrag = &BuildSlot("LeftDrag", dragArea, kSlotX[0]);
    ops.m_MidDrag = &BuildSlot("MidDrag", dragArea, kSlotX[1]);
    ops.m_RightDrag = &BuildSlot("RightDrag", dragArea, kSlotX[2]);
    ops.m_RemovepPeview = &BuildRemovePreview(dragArea);
    boardRoot.operatingMgr = &ops;

    Block::EffectsManager& effects = BuildEffects(canvasObject);

    // Screens and windows live in the window manager's container, above the board and its
    // effects; windows made on demand are added to it from the templates it lists.
    GameObject& uiObject = GameObject::Create("UI", &canvasObject);
    uiObject.transform().Stretch();
    uiObject.AddComponent<NoxUtils::UIManager>();
    BuildHud(uiObject, root);
    BuildHome(uiObject, root);
    BuildEndScreens(uiObject, root);
    BuildDialogs(uiObject, root);
    BuildRewards(uiObject, root);
    BuildSettings(uiObject);
    BuildRankBoard(canvasObject);
    WireBoardToScreens(boardRoot, effects, root);
    // The guide wakes after the window manager, which wires its mask.
    BuildGuide(canvasObject);

    GameObject& managerObject = GameObject::Create("GameManager", &canvasObject);
    managerObject.AddComponent<Block::GameManager>();
}

} // namespace

void RegisterGameMainScene(SceneManager& scenes) {
    scenes.RegisterScene(kGameMainSceneName, BuildGameMain);
}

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

nlohmann::json SlotsState() {
    Block::BoardRoot* board = Block::BoardRoot::Ins;
    Block::OperatingMgr* ops = board ? board->operatingMgr.Get() : nullptr;
    if (!ops) return nullptr;
    nlohmann::json slots = nlohmann::json::array();
    for (Block::UIDrag* slot : {ops->m_LeftDrag.Get(), ops->m_MidDrag.Get(), ops->m_RightDrag.Get()}) {
        if (!slot) {
            slots.push_back(nullptr);
            continue;
        }
        nlohmann::json matrix = nlohmann::json::array();
        if (slot->m_Block)
            for (int i = 0; i < slot->m_Block->rows(); ++i) {
                nlohmann::json row = nlohmann::json::array();
                for (int j = 0; j < slot->m_Block->cols(); ++j) row.push_back(slot->m_Block->at(i, j));
                matrix.push_back(std::move(row));
            }
        // A grey piece shows the grey square on every square.
        Block::BlockUI* first = slot->Blocks.empty() ? nullptr : slot->Blocks.front().Get();
        Image* image = first ? first->my_Image.Get() : nullptr;
        bool grey = image && image->sprite() && image->sprite()->name == "sm0";
        slots.push_back({{"matrix", std::move(matrix)},
                         {"state", slot->m_State},
                         {"dir", slot->m_Dir},
                         {"empty", slot->Blocks.empty()},
                         {"grey", grey}});
    }
    return slots;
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

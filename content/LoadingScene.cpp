/*
 * Registers the loading scene and its warning window as builder functions, which run when the
 * scene is loaded or the window is created. BuildLoading lays out the canvas, gives UILoading the
 * progress bar and the name of the scene to load next, then adds a window manager and last the
 * GameManager. The warning is tied together by its template name, which has to be both registered
 * and listed with that window manager.
 */
#include "content/LoadingScene.h"
#include "content/GameMainScene.h"
#include "content/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "shell/GameManager.h"
#include "shell/UILoading.h"
#include "shell/UITapTapHealthTip.h"
#include "widgets/UIPopAnimate.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr const char* kHealthTipTemplate = "prefabs/UITapTapHealthTip";
constexpr float kTitleY = 660;
constexpr float kLogoY = 250;
constexpr float kBarY = -560;
constexpr Vector2 kBarSize{820, 56};
constexpr Vector2 kTipPanel{920, 820};
// The atlases of the screen that shows from the first frame (the warning window comes later).
constexpr const char* kUiAtlas = "UIAtlas";
constexpr const char* kHudAtlas = "HudAtlas";

// The warning window: the rules for minors and one button that closes it or ends the game.
void BuildHealthTip(GameObject& root) {
    // The 20 is the dialog's sorting order. The component sits on the root, while the visible
    // parts go on the frame's panel.
    DialogFrame frame = Dialog(root, kTipPanel, "health_tip_title", false, 20);
    auto& tip = root.AddComponent<UITapTapHealthTip>();
    // The text is 920 - 140 = 780 wide, a margin of 70 on each side of the panel.
    GameObject& desc = Node("TxtDesc", frame.panel, {0, 10}, {kTipPanel.x - 140, 420});
    Text& text = Label(desc, "", 40, kInk, {.bold = false, .fit = Fit::Wrap});
    text.SetAlignment(TextAnchor::UpperLeft);
    tip.txtDesc = &text;
    // The centre is at -410 + 120 = -290, so the lower edge, at -360, stays 50 above the panel's.
    // The word starts empty because the button has two uses.
    GameObject& button =
        ButtonNode("BtnSure", frame.panel, {0, -kTipPanel.y / 2 + 120}, {420, 140}, "UIAtlas", "btn_green");
    GameObject& word = Node("TxtBtn", button, {0, 4}, {380, 110});
    tip.txtBtn = &Label(word, "", 50, Color::white(), {.outline = kInk, .outlineDistance = 3});
    tip.pop = &frame.pop;
}

// The scene argument is unused: the canvas is created without a parent, and the rest hangs from
// it.
void BuildLoading(Scene&) {
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    // The first child of the canvas, so that it lies behind everything added later.
    GameObject& background = GameObject::Create("Background", &canvasObject);
    background.transform().Stretch();
    background.AddComponent<Image>().SetColor(Color::FromRGBA32(0x1E, 0x2A, 0x52));

    GameObject& screen = Cover("UILoading", canvasObject);
    auto& loader = screen.AddComponent<UILoading>();
    loader.mainSceneName = kGameMainSceneName;
    // Made before the logo and on the same centre, so the glow shows behind it.
    GameObject& halo = Node("Halo", screen, {0, kLogoY}, {1400, 1100});
    Picture(halo, kUiAtlas, "glow").SetColor({0.45f, 0.55f, 1, 0.35f});
    GameObject& title = Node("Title", screen, {0, kTitleY}, {1000, 150});
    KeyLabel(title, "home_title", 124, kGold, {.outline = kInk});
    GameObject& logo = Node("Logo", screen, {0, kLogoY}, {640, 400});
    Picture(logo, kHudAtlas, "logo");

    // The caption, the groove and the fill share this root, so the loader can show or hide them
    // together.
    GameObject& barRoot = Node("ImgBarRoot", screen, {0, kBarY}, {kBarSize.x, 160});
    GameObject& words = Node("Tips", barRoot, {0, 70}, {kBarSize.x, 60});
    KeyLabel(words, "loading_tips", 36, kCream, {.bold = false});
    GameObject& groove = Node("Bar", barRoot, {0, 0}, kBarSize);
    Picture(groove, kUiAtlas, "bar_bg");
    // 12 smaller than the groove each way, 808 x 44, which leaves a rim of 6 all round.
    GameObject& fillObject = Node("ImgBar", groove, {}, {kBarSize.x - 12, kBarSize.y - 12});
    Image& fill = Picture(fillObject, kUiAtlas, "white");
    fill.SetColor(kGold);
    // A filled image is cut, not resized: an amount of 0.25 shows the first 202 of its 808 units.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    loader.imgBar = &fill;
    loader.trsImgBarRoot = &barRoot;

    GameObject& notice = Node("Notice", screen, {0, -820}, {1000, 120});
    KeyLabel(notice, "loading_notice", 26, Color{1, 1, 1, 0.6f}, {.bold = false, .fit = Fit::Wrap});

    // The kit's warning opens in this scene's window manager.
    GameObject& uiObject = GameObject::Create("UI", &canvasObject);
    uiObject.transform().Stretch();
    auto& windows = uiObject.AddComponent<NoxUtils::UIManager>();
    windows.mTemplateList.push_back(kHealthTipTemplate);

    // Added last, when the loader and the window manager already exist.
    GameObject& shell = GameObject::Create("GameManager", &canvasObject);
    shell.AddComponent<GameManager>();
}

} // namespace

// Built from the constants BuildLoading draws with; a picture from another atlas in the first
// frame needs its atlas added here.
std::vector<std::string> LoadingSceneAtlases() {
    return {kUiAtlas, kHudAtlas};
}

void RegisterLoadingScene(SceneManager& scenes) {
    Templates::Register(kHealthTipTemplate, BuildHealthTip);
    scenes.RegisterScene(kLoadingSceneName, BuildLoading);
}

} // namespace Content

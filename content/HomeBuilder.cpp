/*
 * Builds the home screen and the dialog that asks before going back to it, and stores both in the
 * registry. The home component is added before its children, so its fields are filled as the
 * buttons, red dots and gem counter are made. The dialog is a separate pop-up with its own sorting
 * order and is left hidden, while the home screen is not switched off here. Text is given as keys,
 * and what a press does is left to the screen components.
 */
#include "content/HomeBuilder.h"

#include "content/RewardsBuilder.h"
#include "content/ScreenKit.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UIBackHomeTips.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UIRollNumber.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr float kTitleY = 660;
constexpr float kLogoY = 250;
constexpr float kPlayY = -230;
// Continue spans 130 to 470, while play at the centre reaches 280, so play has to move left by
// more than 150 for the two to stand apart.
constexpr float kContinueX = 300; // play moves left by UiGameHome::kPlayShift beside it
constexpr float kFeaturesY = -540;
// A step of 250 leaves 30 between the 220-wide captions, and the outer ones end at ±485, inside
// the 1080-wide row.
constexpr float kFeatureX[4] = {-375, -125, 125, 375};
constexpr float kRankY = -780;
// The back-home dialog draws above the dragged pieces and the end-of-run dialogs.
constexpr int kBackHomeOrder = 15;

// One row of the feature table. `word` is the key of the caption, not the text shown.
struct Feature {
    const char* name;
    const char* atlas;
    const char* icon;
    const char* word;
};

// A round feature button with its caption; gives back the button.
GameObject& BuildFeature(GameObject& row, const Feature& f, float x) {
    GameObject& btn = ButtonNode(f.name, row, {x, 0}, {150, 150}, "HudAtlas", "item_well");
    GameObject& icon = Node("Icon", btn, {0, 4}, {104, 104});
    Picture(icon, f.atlas, f.icon);
    // The caption hangs below the button, from -84 to -124 where the face ends at -75. As a child
    // it moves with the button.
    GameObject& caption = Node("Caption", btn, {0, -104}, {220, 40});
    KeyLabel(caption, f.word, 34, kCream, {.outline = kInk});
    return btn;
}

// The red dot of a feature button with the sparkle that plays with its wiggle; both hidden.
GameObject& BuildRedDot(GameObject& btn, Ref<ParticleSystem>& effect) {
    // Centred near the upper right corner, the dot reaches 79 and so sticks out 4 past the
    // button's edge at 75. The sparkle is the dot's sibling, not its child, so each has to be
    // shown and hidden separately; that is why the caller gets both, one returned and one through
    // `effect`.
    GameObject& dot = Node("RedTips", btn, {56, 56}, {46, 46});
    Picture(dot, "UIAtlas", "red_dot");
    dot.SetActive(false);
    GameObject& sparkle = Node("RedTipsEffect", btn, {56, 56}, {10, 10});
    effect = &Sparkle(sparkle, 10, 16);
    sparkle.SetActive(false);
    return dot;
}

void BuildHomeScreen(GameObject& ui, Block::UIRoot& root) {
    GameObject& screen = Cover("UiGameHome", ui);
    auto& home = screen.AddComponent<Block::UiGameHome>();

    // Made before the title and logo so that it lies behind them. It shares the logo's centre and,
    // at 1400, is wider than the 1080 design, so its sides run off the screen.
    GameObject& halo = Node("Halo", screen, {0, kLogoY}, {1400, 1100});
    Picture(halo, "UIAtlas", "glow").SetColor({0.45f, 0.55f, 1, 0.35f});
    GameObject& title = Node("Title", screen, {0, kTitleY}, {1000, 150});
    KeyLabel(title, "home_title", 124, kGold, {.outline = kInk});
    GameObject& subtitle = Node("Subtitle", screen, {0, kTitleY - 110}, {1000, 60});
    KeyLabel(subtitle, "home_subtitle", 36, kCream, {.bold = false});
    GameObject& logo = Node("Logo", screen, {0, kLogoY}, {640, 400});
    Picture(logo, "HudAtlas", "logo");

    GameObject& play = ButtonNode("BtnPlayGame", screen, {0, kPlayY}, {560, 170}, "HudAtlas", "btn_play");
    GameObject& playWord = Node("Text", play, {0, 6}, {520, 120});
    KeyLabel(playWord, "home_play", 68, Color::white(), {.outline = Color::FromRGBA32(0x1F, 0x7A, 0x2A)});
    // Beside play, while a run saved before the app closed can go on.
    GameObject& resume =
        ButtonNode("BtnContinue", screen, {kContinueX, kPlayY}, {340, 170}, "UIAtlas", "btn_blue");
    GameObject& resumeWord = Node("Text", resume, {0, 6}, {320, 110});
    KeyLabel(resumeWord, "home_continue", 54, Color::white(), {.outline = Color::FromRGBA32(0x16, 0x4E, 0x9E)});
    resume.SetActive(false);
    // The screen holds both buttons because showing Continue also means shifting play.
    home.playButton = &play;
    home.continueButton = &resume;

    GameObject& row = Node("Features", screen, {0, kFeaturesY}, {1080, 200});
    // The order matters: entries 0 and 1 are the ones given red dots below, and each entry takes
    // its x from kFeatureX at the same index.
    const Feature features[4] = {{"BtnSign", "UIAtlas", "icon_sign", "home_sign"},
                                 {"BtnTask", "UIAtlas", "icon_task", "home_task"},
                                 {"BtnDiamonds", "UIAtlas", "icon_redpacket", "home_exchange"},
                                 {"btnPunchTheClock", "HudAtlas", "icon_clock", "home_punch"}};
    GameObject* buttons[4] = {};
    for (int i = 0; i < 4; ++i) buttons[i] = &BuildFeature(row, features[i], kFeatureX[i]);
    home.signTips = &BuildRedDot(*buttons[0], home.signEffect);
    home.taskTips = &BuildRedDot(*buttons[1], home.taskEffect);
    // Both fields point to the same dot, so hiding it through one hides it for the other.
    home.redDotSign = home.signTips;

    // The province ranking board.
    GameObject& rank = ButtonNode("BtnRank", screen, {0, kRankY}, {480, 120}, "UIAtlas", "btn_blue");
    GameObject& rankIcon = Node("Icon", rank, {-170, 4}, {88, 88});
    Picture(rankIcon, "UIAtlas", "icon_rank");
    GameObject& rankWord = Node("Text", rank, {40, 6}, {340, 80});
    KeyLabel(rankWord, "home_rank", 44, Color::white(), {.outline = Color::FromRGBA32(0x16, 0x4E, 0x9E)});

    DiamondCounter counter = BuildResidentBar(screen, root);
    home.diamondsNum = &counter.count;
    home.gemChangeTips = &counter.changeTips;
    root.uiGameHome = &home;
}

// The order of 15 places this dialog over the revive offer and the settlement (10) but under the
// state tip (30), so a tip can still be read above it.
void BuildBackHomeTips(GameObject& ui, Block::UIRoot& root) {
    GameObject& screen = PopUpScreen("UIBackHomeTips", ui, kBackHomeOrder);
    auto& dialog = screen.AddComponent<Block::UIBackHomeTips>();
    Image& dim = Backdrop(screen, {0.03f, 0.04f, 0.12f, 0.75f});

    GameObject& panel = Node("Panel", screen, {0, 60}, {820, 600});
    Picture(panel, "UIAtlas", "dialog", true);
    GameObject& title = Node("Title", panel, {0, 210}, {700, 80});
    KeyLabel(title, "back_home_title", 56, kInk);
    GameObject& body = Node("Body", panel, {0, 70}, {680, 120});
    Text& text = KeyLabel(body, "back_home_tips", 38, kInk, {.bold = false});
    // The question may need more than one line in its 680-wide box; the title and button words
    // keep their default overflow.
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    // The two buttons span -330 to -30 and 30 to 330, leaving 60 between them inside the panel's
    // ±410.
    GameObject& home = ButtonNode("BtnHome", panel, {-180, -150}, {300, 120}, "UIAtlas", "btn_red");
    GameObject& homeWord = Node("Text", home, {0, 6}, {280, 90});
    KeyLabel(homeWord, "back_home_ok", 44, Color::white(), {.outline = Color{0, 0, 0, 0.35f}});
    GameObject& cancel = ButtonNode("BtnCancel", panel, {180, -150}, {300, 120}, "UIAtlas", "btn_green");
    GameObject& cancelWord = Node("Text", cancel, {0, 6}, {280, 90});
    KeyLabel(cancelWord, "back_home_cancel", 44, Color::white(), {.outline = Color{0, 0, 0, 0.35f}});
    // Sits on the panel's upper right corner and sticks out by 8 both ways: 370 + 48 = 418 against
    // 410, and 260 + 48 = 308 against 300.
    ButtonNode("BtnClose", panel, {370, 260}, {96, 96}, "UIAtlas", "icon_close");

    // Needs the finished backdrop and panel. The dialog is kept after closing, so the registry's
    // pointer can be used to open it again.
    auto& pop = KeptPop(screen, dim, panel);
    pop.speedPopIn = 0.3f;
    pop.speedPopOut = 0.25f;
    pop.alphaSpeedPopIn = 0.2f;

    screen.SetActive(false);
    root.uiBackHomeTips = &dialog;
}

} // namespace

void BuildHome(GameObject& ui, Block::UIRoot& root) {
    BuildHomeScreen(ui, root);
    BuildBackHomeTips(ui, root);
}

} // namespace Content

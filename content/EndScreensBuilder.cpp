/*
 * Builds the closing screens of a run as trees of nodes under one container and connects each tree
 * to the screen component that drives it. The revive offer, the settlement and the state tip are
 * made at once, left inactive and stored in the registry, so other code reaches them while they
 * are hidden. The new-best banner takes another path: its builder is registered under a template
 * name and runs on the window it is handed. In each builder the children come first, then the
 * screen component receives pointers to them.
 */
#include "content/EndScreensBuilder.h"

#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "screens/UIRoot.h"
#include "screens/UiGameReviveTips.h"
#include "screens/UiGameSettle.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiNewGameScoreAnim.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UIRollNumber.h"

#include <string>

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr const char* kAtlas = "EndScreensAtlas";
// Dialogs sort above the lifted pieces (layer "UI"); the tip above the dialogs, so a
// message about a dialog's button shows over it.
constexpr int kBannerOrder = 5;
constexpr int kDialogOrder = 10;
constexpr int kTipOrder = 30;
const Color kBackdrop{0.03f, 0.04f, 0.12f, 0.78f};

const Color kBrown = Color::FromRGBA32(0x7A, 0x4B, 0x22);

// A labelled button: a sliced face that catches the pointer and a white outlined word.
GameObject& TextButton(const char* name, GameObject& parent, Vector2 position, Vector2 size, const char* face,
                       const char* key, int fontSize) {
    // The word is a child named "Text", 40 narrower and 30 lower than the face and raised by 6: a
    // 580 × 170 button gets a 540 × 140 text area. BuildRevive looks the child up by that name, so
    // the two must change together.
    GameObject& btn = ButtonNode(name, parent, position, size, "UIAtlas", face);
    GameObject& word = Node("Text", btn, {0, 6}, {size.x - 40, size.y - 30});
    KeyLabel(word, key, fontSize, Color::white(), {.outline = Color{0, 0, 0, 0.35f}, .outlineDistance = 3});
    return btn;
}

// The pop-up animator of a registry dialog: opened and closed by the screen's code, kept
// (hidden) after closing.
NoxUtils::UIPopAnimate& DialogPop(GameObject& screen, Image& dark, GameObject& content) {
    // The pop-up moves `content` and works with `dark` as well, so both must exist before this
    // call; the dialogs make it while filling the screen's fields.
    auto& pop = KeptPop(screen, dark, content);
    pop.speedPopIn = 0.4f;
    pop.speedPopOut = 0.3f;
    return pop;
}

ParticleSystem& Sparkles(GameObject& g, const char* sprite, int burst, float lifetime, MinMaxFloat speed,
                         MinMaxFloat size, Color a, Color b) {
    ParticleSystem& ps = Burst(g, burst, lifetime);
    ps.main.startLifetime = MinMaxFloat(lifetime * 0.6f, lifetime);
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startRotation = MinMaxFloat(0, 360);
    ps.main.startColor = MinMaxColor(a, b);
    ps.shape.type = ParticleShapeType::Circle;
    ps.shape.radius = 40;
    ps.overLifetime.size = LifetimeCurve::Linear(1, 0.3f);
    ps.SetSprite(SpriteOf("UIAtlas", sprite));
    return ps;
}

// ---- the revive offer

void BuildRevive(GameObject& ui, Block::UIRoot& root) {
    // The order puts this dialog over the new-best banner (5) and under the state tip (30).
    GameObject& screen = PopUpScreen("UiGameReviveTips", ui, kDialogOrder);
    Image& dark = Backdrop(screen, kBackdrop);
    GameObject& content = Node("Content", screen, {0, 40}, {860, 1040});
    Picture(Node("Bg", content, {}, {860, 1040}), "UIAtlas", "dialog", true);

    // The ribbon straddles the dialog's top edge: the edge is at 520, half of 1040, and the ribbon
    // reaches from 430 to 570.
    GameObject& title = Node("Title", content, {0, 500}, {640, 140});
    Picture(title, kAtlas, "ribbon");
    GameObject& titleText = Node("Text", title, {0, 14}, {520, 100});
    KeyLabel(titleText, "revive_title", 64, Color::white(), {.outline = kInk, .outlineDistance = 3});

    // The close button and BtnHome below are stored in no field here, so their object names are
    // the handle left for finding them. Check for lookups by name before renaming either.
    ButtonNode("BtnClose", content, {380, 420}, {96, 96}, "UIAtlas", "icon_close");

    GameObject& clock = Node("Clock", content, {0, 250}, {250, 250});
    Picture(clock, kAtlas, "clock");
    GameObject& time = Node("TimeTex", clock, {0, 4}, {200, 160});
    // The "10" is only the starting text; the screen gets this label as timeTex and can replace
    // it.
    Text& timeText = Label(time, "10", 120, Color::white(), {.outline = kInk, .outlineDistance = 4});

    GameObject& tips = Node("Tips", content, {0, 60}, {760, 80});
    KeyLabel(tips, "revive_tips", 48, kBrown);
    GameObject& count = Node("ReviveText", content, {0, -20}, {760, 60});
    Text& reviveText = Label(count, "", 38, Color::FromRGBA32(0xB0, 0x80, 0x50), {.bold = false});

    GameObject& revive =
        TextButton("BtnRevive", content, {0, -200}, {580, 170}, "btn_green", "revive_btn", 62);
    // Shifts the word 40 to the right to make room for the heart, which spans -240 to -130 in the
    // button. The lookup relies on the child name given by TextButton.
    revive.transform().Find("Text")->SetAnchoredPosition({40, 6});
    Picture(Node("Heart", revive, {-185, 8}, {110, 110}), kAtlas, "heart");
    TextButton("BtnHome", content, {0, -390}, {420, 130}, "btn_grey", "revive_giveup", 48);

    auto& tipsScreen = screen.AddComponent<Block::UiGameReviveTips>();
    tipsScreen.timeTex = &timeText;
    tipsScreen.reviveText = &reviveText;
    tipsScreen.pop = &DialogPop(screen, dark, content);
    tipsScreen.btnAnim = &revive.transform();
    // Hidden only after every field is set, so whoever activates the screen through the registry
    // finds it complete.
    screen.SetActive(false);
    root.uiGameReviveTips = &tipsScreen;
}

// ---- the settlement

// A beige row of the settlement: an icon and a text beside it.
Text& InfoRow(const char* name, GameObject& content, float y, const char* atlas, const char* icon) {
    // The icon spans -332 to -248 and the text -240 to 320, which leaves a gap of 8 between them
    // and keeps both inside the panel's ±360.
    GameObject& row = Node(name, content, {0, y}, {720, 110});
    Picture(row, "UIAtlas", "panel");
    Picture(Node("Icon", row, {-290, 0}, {84, 84}), atlas, icon);
    GameObject& text = Node("Text", row, {40, 0}, {560, 90});
    return Label(text, "", 44, kBrown);
}

// The two rolling numbers, the two particle systems and the tag are all made before the settlement
// component, which receives pointers to them at the end. A part added here stays unknown to the
// screen until it is also assigned there.
void BuildSettle(GameObject& ui, Block::UIRoot& root) {
    GameObject& screen = PopUpScreen("UiGameSettle", ui, kDialogOrder);
    Image& dark = Backdrop(screen, kBackdrop);
    GameObject& content = Node("Content", screen, {0, 20}, {900, 1240});
    Picture(Node("Bg", content, {}, {900, 1240}), "UIAtlas", "dialog", true);

    GameObject& title = Node("Title", content, {0, 610}, {760, 148});
    Picture(title, kAtlas, "ribbon");
    GameObject& titleText = Node("Text", title, {0, 14}, {620, 100});
    KeyLabel(titleText, "settle_title", 68, Color::white(), {.outline = kInk, .outlineDistance = 3});

    GameObject& scoreLabel = Node("ScoreLabel", content, {0, 440}, {700, 70});
    KeyLabel(scoreLabel, "settle_score", 48, kBrown);

    // Shares the position of the score below, (0, 300), so both effects are centred on the number.
    GameObject& effects = Node("ScoreEffects", content, {0, 300}, {10, 10});
    GameObject& maxFx = Node("MaxEffect", effects);
    ParticleSystem& maxEffect =
        Sparkles(maxFx, "star_particle", 40, 1.4f, MinMaxFloat(250, 700), MinMaxFloat(30, 70),
                 Color::FromRGBA32(0xFF, 0xE0, 0x50), Color::white());
    GameObject& fireFx = Node("FireworkCluster", effects);
    ParticleSystem& firework =
        Sparkles(fireFx, "firework", 14, 1.6f, MinMaxFloat(120, 420), MinMaxFloat(90, 180),
                 Color::FromRGBA32(0xFF, 0x6A, 0x6A), Color::FromRGBA32(0xFF, 0xC9, 0x28));
    // Replaces the radius of 40 set by Sparkles, so the fireworks start spread over a width of 520
    // around the 700-wide score instead of at one spot.
    firework.shape.radius = 260;

    GameObject& score = Node("GameScore", content, {0, 300}, {700, 170});
    Label(score, "0", 140, Color::FromRGBA32(0xFF, 0x8A, 0x1F), {.outline = kInk, .outlineDistance = 5});
    // The roller sits on the same object as the score's label, and the settlement is given the
    // roller rather than the text. With playAtStart off, the roll waits for a call.
    auto& scoreRoll = score.AddComponent<NoxUtils::UIRollNumber>();
    scoreRoll.playAtStart = false;
    scoreRoll.lerpValue = 0.08f;

    // Tilted clockwise over the right end of the score; the word is a child and tilts with it. The
    // tag starts hidden, and the settlement holds its transform to show it for a new best.
    GameObject& tag = Node("NewHistoryTag", content, {300, 330}, {190, 190});
    tag.transform().SetLocalEulerAngles({0, 0, -14});
    Picture(tag, kAtlas, "tag_new");
    GameObject& tagText = Node("Text", tag, {0, 2}, {120, 110});
    KeyLabel(tagText, "new_best_tag", 36, Color::white(),
             {.outline = Color::FromRGBA32(0x8A, 0x12, 0x1A), .outlineDistance = 3})
        .SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    tag.SetActive(false);

    // Built by hand instead of with InfoRow because this row needs two texts: a fixed translated
    // label and a number with its own roller. The panel and icon use the same measures as InfoRow,
    // so the three rows line up.
    GameObject& best = Node("Highest", content, {0, 150}, {720, 110});
    Picture(best, "UIAtlas", "panel");
    Picture(Node("Icon", best, {-290, 0}, {84, 84}), "UIAtlas", "icon_star");
    GameObject& bestLabel = Node("Label", best, {-110, 0}, {240, 90});
    KeyLabel(bestLabel, "settle_best", 44, kBrown);
    GameObject& bestNumber = Node("OldHistoryScore", best, {150, 0}, {300, 90});
    Label(bestNumber, "0", 56, Color::FromRGBA32(0xF0, 0xA0, 0x20), {.outline = kInk, .outlineDistance = 2});
    auto& bestRoll = bestNumber.AddComponent<NoxUtils::UIRollNumber>();
    bestRoll.playAtStart = false;
    bestRoll.lerpValue = 0.08f;

    // The rows sit at 150, 10 and -130: a step of 140 with a height of 110 leaves 30 between
    // neighbours. Another row needs the same step, and the buttons below would have to move.
    Text& gems = InfoRow("GemNum", content, 10, "UIAtlas", "icon_diamond");
    Text& rank = InfoRow("RankNum", content, -130, "UIAtlas", "icon_rank");

    GameObject& again =
        TextButton("BtnRestGame", content, {0, -330}, {600, 170}, "btn_green", "settle_again", 64);
    TextButton("BtnHome", content, {0, -510}, {480, 136}, "btn_blue", "settle_home", 52);

    auto& settle = screen.AddComponent<Block::UiGameSettle>();
    settle.pop = &DialogPop(screen, dark, content);
    settle.gameScore = &scoreRoll;
    settle.oldHistoryScore = &bestRoll;
    settle.rankNum = &rank;
    settle.gemNum = &gems;
    settle.btnAnim = &again.transform();
    settle.titleTran = &title.transform();
    settle.highestTran = &best.transform();
    settle.newHistoryTag = &tag.transform();
    settle.maxEffect = &maxEffect;
    settle.fireworkCluster = &firework;
    screen.SetActive(false);
    root.uiGameSettle = &settle;
}

// ---- the state tip

void BuildStateTip(GameObject& ui, Block::UIRoot& root) {
    GameObject& screen = PopUpScreen("UiGameStateTips", ui, kTipOrder);
    auto& group = screen.AddComponent<CanvasGroup>();
    // The tip can lie over a dialog's buttons, so presses must pass through it; the group applies
    // this to the whole tip.
    group.SetBlocksRaycasts(false);
    // The start height comes from the screen class, so the built position and the one its code
    // uses cannot drift apart.
    GameObject& bg = Node("Bg", screen, {0, Block::UiGameStateTips::kStartY}, {880, 120});
    Picture(bg, "UIAtlas", "panel_dark");
    GameObject& text = Node("TipsText", bg, {}, {820, 100});
    Text& tipsText = Label(text, "", 44, Color::white(), {.bold = false});
    // Wrapping and best fit work together: a short message shows at 44, and a longer one breaks at
    // 820 wide and shrinks, down to 26, to stay within the height of 100.
    tipsText.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    tipsText.SetResizeTextForBestFit(true);
    tipsText.SetResizeTextMinSize(26);
    tipsText.SetResizeTextMaxSize(44);

    auto& tips = screen.AddComponent<Block::UiGameStateTips>();
    tips.tipsText = &tipsText;
    tips.bg = &bg.transform();
    screen.SetActive(false);
    root.uiGameStateTips = &tips;
}

// ---- the new-best banner, a window made on demand

void BuildBanner(GameObject& window) {
    // Runs for each window made from the template, so it keeps its pointers in the window's own
    // component and sets nothing in the registry.
    window.transform().Stretch();
    SortingCanvas(window, "PopUp", kBannerOrder);
    // The banner passes over a running game: it never takes a touch.
    window.AddComponent<GraphicRaycaster>().SetEnabled(false);

    // Starts out of view on the left: half its width added to -1285 puts the right edge at -745,
    // past the canvas edge at -540 for the 1080-wide design. NewIcon starts at the same point and
    // is narrower, so it is hidden too.
    GameObject& mask = Node("Mask", window, {-1285, 195}, {1080, 250});
    Picture(mask, kAtlas, "band");

    GameObject& effect1 = Node("Effect1", window, {0, 195});
    ParticleSystem& stars =
        Sparkles(effect1, "star_particle", 30, 1.2f, MinMaxFloat(300, 800), MinMaxFloat(26, 60),
                 Color::FromRGBA32(0xFF, 0xE0, 0x50), Color::white());
    // Both banner effects start by themselves when the window wakes, so they need no call to play.
    stars.main.playOnAwake = true;
    stars.shape.radius = 120;
    GameObject& effect2 = Node("Effect2", window, {0, 195});
    // With zero speed the glow stays where it appears. The size curve set below grows it instead
    // of shrinking it: a particle of 600 goes from 300 to 780.
    ParticleSystem& glow = Sparkles(effect2, "glow", 3, 0.8f, MinMaxFloat(0, 0), MinMaxFloat(500, 700),
                                    Color{1, 0.85f, 0.4f, 0.7f}, Color{1, 0.95f, 0.7f, 0.5f});
    glow.main.playOnAwake = true;
    glow.overLifetime.size = LifetimeCurve::Linear(0.5f, 1.3f);

    GameObject& icon = Node("NewIcon", window, {-1285, 195}, {760, 230});
    icon.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Picture(Node("Crown", icon, {-250, 8}, {200, 173}), kAtlas, "crown");
    GameObject& word = Node("Text", icon, {90, 0}, {500, 160});
    KeyLabel(word, "new_best_banner", 96, Color::FromRGBA32(0xFF, 0xD9, 0x5A),
             {.outline = kInk, .outlineDistance = 5});

    auto& anim = window.AddComponent<Block::UiNewGameScoreAnim>();
    anim.mask = &mask;
    anim.newIcon = &icon;
    anim.effect1 = &stars;
    anim.effect2 = &glow;
}

} // namespace

// The window manager must already be on `ui`, or the banner is registered but left out of the
// manager's list. Call this once per manager, since the name is appended without a check for
// duplicates.
void BuildEndScreens(GameObject& ui, Block::UIRoot& root) {
    BuildRevive(ui, root);
    BuildSettle(ui, root);
    BuildStateTip(ui, root);

    // The builder is registered before its name is listed, so a listed name always has a builder
    // behind it.
    Templates::Register(kNewGameScoreAnimTemplate, BuildBanner);
    if (auto* manager = ui.GetComponent<NoxUtils::UIManager>())
        manager->mTemplateList.push_back(kNewGameScoreAnimTemplate);
}

} // namespace Content

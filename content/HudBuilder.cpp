/*
 * Builds the playing HUD as a tree of nodes and hands the parts that change during a run to the
 * UiPlaying component on its root. BuildHud makes the screen and that component first, because the
 * helpers for the diamonds, the red-packet bar and the item buttons store what they build straight
 * into the component's fields. Children created later are drawn over earlier ones, so the order of
 * creation is also the layering. The finished component goes into root.uiPlaying as the last step,
 * when the fields set here are filled.
 */
#include "content/HudBuilder.h"

#include "content/ScreenKit.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UIRoot.h"
#include "screens/UiPlaying.h"
#include "widgets/UIRollNumber.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

// The top of the screen, above the board (whose frame ends at y = 650): a row with the home
// button, the rank and the diamonds; the score; the red-packet bar with its target.
constexpr float kTopRowY = 880;
// The score plate is 124 tall, so it covers y = 710 to 834: it fits between the bar, whose top is
// at 709, and the rank plate, whose lower edge is at 840.
constexpr float kScoreY = 772;
// At 38 tall the bar covers y = 671 to 709, which keeps it clear of the board's frame.
constexpr float kBarY = 690;
// The item buttons sit below the three slots (y = -640).
constexpr float kItemsY = -852;
// Buttons 128 wide at these centres leave gaps of 172; their captions are 200 wide and still leave
// 100.
constexpr float kItemX[3] = {-300, 0, 300};

Text& NumberLabel(GameObject& g, int size, Color colour) {
    return Label(g, "0", size, colour, {.outline = kInk});
}

// The diamond counter, a button to the exchange, where flying diamonds land with a burst.
void BuildDiamonds(GameObject& top, Block::UiPlaying& hud) {
    DiamondCounter counter = BuildDiamondCounter("BtnDiamonds", top, {350, kTopRowY}, true);
    hud.diamondsNum = &counter.count;
    hud.gemChangeTips = &counter.changeTips;
    // The burst hangs from the plate, so it stays at the same spot of the counter if the plate
    // moves.
    GameObject& burst = Node("BulletImpactMetalDemo", counter.plate, {-105, 0}, {10, 10});
    hud.BulletImpactMetalDemo = &Sparkle(burst, 14, 30);
    hud.BtnDiamonds = &counter.plate;
}

// The red-packet progress bar, the icon that travels along it, and the target at its end
// with its glow, its badge of waiting red packets and the pointing hand.
void BuildRedPacketBar(GameObject& top, Block::UiPlaying& hud) {
    // The bar runs from x = -400 to 300. The slider works on the rectangle of Fill, which lies
    // inside an area covering the whole bar.
    GameObject& bar = Node("ScoreSlider", top, {-50, kBarY}, {700, 38});
    Picture(bar, "HudAtlas", "rb_bar_bg");
    GameObject& fillArea = Cover("FillArea", bar);
    GameObject& fill = Cover("Fill", fillArea);
    Picture(fill, "HudAtlas", "rb_bar_fill");
    auto& slider = bar.AddComponent<Slider>();
    // The bar is a display: a touch must not drag its value.
    slider.SetInteractable(false);
    slider.SetFillRect(&fill.transform());
    slider.SetValue(0);
    hud.scoreSlider = &slider;

    // A second slider with the same position and size as the bar, so that equal values put the
    // icon at the end of the fill.
    GameObject& iconBar = Node("RBIconSlider", top, {-50, kBarY}, {700, 38});
    GameObject& handleArea = Cover("HandleArea", iconBar);
    GameObject& handle = Node("Handle", handleArea, {}, {60, 0});
    // Anchored to the left edge over the full height of the area: the handle is 60 wide, and its
    // height of 0 means nothing added to the stretch.
    handle.transform().SetAnchors({0, 0}, {0, 1});
    GameObject& packet = Node("MoveRBIcon", handle, {0, 4}, {62, 62});
    Picture(packet, "UIAtlas", "icon_redpacket");
    auto& iconSlider = iconBar.AddComponent<Slider>();
    iconSlider.SetInteractable(false);
    iconSlider.SetHandleRect(&handle.transform());
    iconSlider.SetValue(0);
    iconBar.SetActive(false);
    hud.rbIconSlider = &iconSlider;
    hud.moveRBIcon = &packet.transform();

    // The bar ends at x = 300 and the target starts at 345, which leaves 45 between them.
    GameObject& target = Node("TargetRB", top, {400, kBarY + 8}, {110, 110});
    GameObject& glow = Node("TargetRBEffect", target, {}, {200, 200});
    Picture(glow, "UIAtlas", "glow").SetColor({1, 0.85f, 0.3f, 0.9f});
    glow.SetActive(false);
    hud.targetRBEffect = &glow;
    GameObject& btn = ButtonNode("BtnTargetRB", target, {}, {96, 96}, "UIAtlas", "icon_redpacket");
    GameObject& goal = Node("TargetRBNum", btn, {0, -30}, {96, 34});
    hud.targetRBNumTxt = &Label(goal, "100", 26, kGold, {.outline = kInk});
    // The number is a child of the badge, so switching the badge off hides both.
    GameObject& badge = Node("RBRedTips", btn, {40, 38}, {56, 42});
    Picture(badge, "HudAtlas", "count_badge");
    GameObject& waiting = Node("AddRBNum", badge, {}, {56, 42});
    hud.addRBNumTxt = &Label(waiting, "0", 24, Color::white());
    badge.SetActive(false);
    hud.rBRedTipsObj = &badge;
    GameObject& hand = Node("HandObj", target, {10, -44}, {120, 140});
    Picture(hand, "UIAtlas", "hand").SetNativeSize();
    // The pivot is the point 58 from the left and 6 from the top of a 120 x 140 picture, about
    // (0.48, 0.96) since y counts from the bottom. The position, and any turn or scaling, refer to
    // that point.
    hand.transform().SetPivot({58.f / 120, 1 - 6.f / 140});
    hand.SetActive(false);
    hud.handObj = &hand;
}

// One item button: the well, the icon, the count pill and the "add" badge over the pill.
void BuildItem(GameObject& row, const char* name, float x, const char* icon, const char* word,
               Ref<Text>& count, Ref<RectTransform>& addTips) {
    // `count` and `addTips` are fields of the HUD passed by reference, so one function can fill
    // the three pairs. The pill and the badge share a centre; the badge is made later and covers
    // the pill while it is active.
    GameObject& btn = ButtonNode(name, row, {x, 0}, {128, 128}, "HudAtlas", "item_well");
    GameObject& picture = Node("Icon", btn, {0, 2}, {112, 112});
    Picture(picture, "NewGameSpriteAtlas", icon);
    GameObject& pill = Node("Count", btn, {52, 48}, {60, 46});
    Picture(pill, "HudAtlas", "count_badge");
    GameObject& number = Node("Text", pill, {}, {60, 46});
    count = &Label(number, "0", 28, Color::white());
    GameObject& add = Node("AddTips", btn, {52, 48}, {60, 60});
    Picture(add, "HudAtlas", "add_badge");
    addTips = &add.transform();
    // The button's lower edge is at -64 and the caption's top at -69, so the word sits just under
    // the well.
    GameObject& caption = Node("Caption", btn, {0, -86}, {200, 34});
    KeyLabel(caption, word, 28, kCream, {.outline = kInk});
}

} // namespace

void BuildHud(GameObject& ui, Block::UIRoot& root) {
    GameObject& screen = Cover("UiPlaying", ui);
    auto& hud = screen.AddComponent<Block::UiPlaying>();

    GameObject& top = Cover("Top", screen);
    // No pointer to this button is kept here and no click handler is added; its node name is what
    // this builder leaves to find it by.
    ButtonNode("BtnHome", top, {-462, kTopRowY}, {96, 96}, "UIAtlas", "icon_home");
    GameObject& rank = Node("RankPlate", top, {-110, kTopRowY}, {500, 80});
    Picture(rank, "HudAtlas", "hud_plate");
    GameObject& cup = Node("Icon", rank, {-205, 2}, {70, 70});
    Picture(cup, "UIAtlas", "icon_rank");
    GameObject& rankText = Node("RankText", rank, {30, 0}, {400, 70});
    hud.rankText = &Label(rankText, "", 34, kCream);

    GameObject& plate = Node("ScorePlate", top, {0, kScoreY}, {440, 124});
    Picture(plate, "HudAtlas", "score_plate");
    GameObject& score = Node("ScoreText", plate, {0, 2}, {420, 110});
    NumberLabel(score, 76, kGold);
    // The HUD keeps the rolling number, not the Text, so score changes go through it. The label on
    // the same node is made first.
    hud.scoreText = &score.AddComponent<NoxUtils::UIRollNumber>();

    BuildDiamonds(top, hud);
    BuildRedPacketBar(top, hud);

    // The item buttons share this parent, so moving this one transform shifts the whole row.
    GameObject& down = Node("AdjustUIDown", screen, {0, kItemsY}, {1080, 200});
    hud.adjustUIDown = &down.transform();
    BuildItem(down, "BtnUseDesItem", kItemX[0], "ico_cx", "hud_item_remove", hud.itemDesNumText,
              hud.desItemAddTips);
    BuildItem(down, "BtnUseRotateItem", kItemX[1], "ico_wy", "hud_item_turn", hud.itemRotateNumText,
              hud.rotateItemAddTips);
    BuildItem(down, "BtnUseResetItem", kItemX[2], "ico_xz", "hud_item_renew", hud.itemResetNumText,
              hud.resetItemAddTips);

    // Shown by nothing in this build; a run start hides it.
    GameObject& over = Node("OverTips", screen, {0, 150}, {760, 120});
    Picture(over, "UIAtlas", "panel_dark");
    GameObject& overText = Node("Text", over, {}, {720, 100});
    KeyLabel(overText, "cannot_put_block_tips", 40, kCream);
    over.SetActive(false);

    root.uiPlaying = &hud;
}

} // namespace Content

/*
 * Builds the sign-in, task, exchange, red-packet and withdrawal windows, and the bar with diamonds
 * and settings. BuildRewards registers a builder for each window and for the task row, lists the
 * windows with the manager on `ui`, and installs the callbacks through which the reward code
 * reaches tips, the reward dialog and item icons. A window builder adds its component to the root
 * it is given and fills the component's fields with the parts it makes. BuildResidentBar works at
 * once instead: it creates its bar under a given parent, stores it in the registry and returns the
 * counter.
 */
#include "content/RewardsBuilder.h"

#include "content/ScreenKit.h"
#include "content/SettingsBuilder.h"
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/listview/ListView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "progress/GameData.h"
#include "progress/PRADWithdraw.h"
#include "progress/ResidentUi.h"
#include "progress/RewardScreens.h"
#include "progress/TaskItem.h"
#include "progress/UISignIn.h"
#include "progress/UiDiamondChange.h"
#include "progress/UiRBOpenTips.h"
#include "progress/UiTask.h"
#include "screens/ItemIcon.h"
#include "screens/UIRoot.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiReceiveTips.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UIRollNumber.h"

#include <string>

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr const char* kSignInTemplate = "prefabs/UISignIn";
constexpr const char* kTaskTemplate = "prefabs/UiTask";
// Not a window: the task list makes its rows from this template, so it is registered but not
// listed with the window manager.
constexpr const char* kTaskRowTemplate = "prefabs/UiTaskItem";
constexpr const char* kExchangeTemplate = "prefabs/UiDiamondChange";
constexpr const char* kRBOpenTemplate = "prefabs/UiRBOpenTips";
constexpr const char* kWithdrawTemplate = "prefabs/PRADWithdraw";

// Above the board, the HUD and the end-of-run dialogs; below the reward dialog the sign-in
// opens (20) and the state tip (30).
constexpr int kWindowOrder = 16;
// The red-packet animation has to cover the windows at 16, and the withdrawal screen has to cover
// both.
constexpr int kRBOpenOrder = 17;
constexpr int kWithdrawOrder = 18;

const Color kRed = Color::FromRGBA32(0xE0, 0x2A, 0x36);
const Color kMuted = Color::FromRGBA32(0x8A, 0x7E, 0x9C);

// Left alignment keeps the first character in place beside an icon or a bar when the text changes
// length.
Text& LeftLabel(GameObject& g, const std::string& text, int size, Color colour, const Look& look = {}) {
    Text& label = Label(g, text, size, colour, look);
    label.SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

// A dark veil over a cell with a green tick: the step or day is done.
GameObject& DoneMask(GameObject& cell) {
    // Call this after the cell's other children are made: the veil covers what was created before
    // it, including any button. It starts hidden.
    GameObject& mask = Cover("Mask", cell);
    Picture(mask, "UIAtlas", "panel_dark");
    GameObject& tick = Node("Tick", mask, {0, 10}, {120, 120});
    Picture(tick, "UIAtlas", "icon_check");
    mask.SetActive(false);
    return mask;
}

// A horizontal bar: the groove, and a filled image over it whose fill amount is the share.
Image& FillBar(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    // Returns the fill, not the groove, so a caller has just the share to set. For a bar of 380 x
    // 34 the fill is 368 x 22, and an amount of 0.5 shows 184 of it.
    GameObject& groove = Node(name, parent, position, size);
    Picture(groove, "UIAtlas", "bar_bg");
    GameObject& fillObject = Node("Fill", groove, {}, {size.x - 12, size.y - 12});
    Image& fill = Picture(fillObject, "UIAtlas", "white");
    fill.SetColor(Color::FromRGBA32(0xFF, 0xC9, 0x28));
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    return fill;
}

// ---- sign-in

constexpr float kDayX[3] = {-300, 0, 300};
// Cells of 270 x 320 at these centres leave gaps of 30 both ways.
constexpr float kDayY[2] = {290, -60};
constexpr Vector2 kDaySize{270, 320};

// A day cell: its button is named by its index; the code sets the title, the amount, the icon
// and the background, and shows the mask over a day taken.
GameObject& BuildDay(GameObject& grid, int index, Vector2 position, Vector2 size) {
    // The names run from "0" to "6". The title is placed from the top edge, so it fits both
    // heights: its centre is at 133 in a cell 320 tall and at 113 in the last one, 280 tall.
    GameObject& cell = ButtonNode(std::to_string(index), grid, position, size, "SignInSpriteAtlas", "wxz");
    GameObject& title = Node("TitleTxt", cell, {0, size.y / 2 - 27}, {size.x - 20, 44});
    Label(title, "", 34, Color::white(), {.outline = kInk});
    return cell;
}

// The days are kept by position in `go`: entry i must be the cell named i, so cells are appended
// in order and the seventh comes after the loop.
void BuildSignIn(GameObject& root) {
    constexpr Vector2 kPanel{980, 1300};
    DialogFrame f = Dialog(root, kPanel, "sign_title", false, kWindowOrder, {0, 20});
    auto& sign = root.AddComponent<Block::UISignIn>();
    sign.popAnim = &f.pop;
    CloseButton(f.panel, kPanel);

    GameObject& grid = Node("Days", f.panel, {0, 0}, {900, 1000});
    for (int i = 0; i < 6; ++i) {
        // Three to a line: index 4 is column 1 of the second line, at (0, -60).
        GameObject& cell = BuildDay(grid, i, {kDayX[i % 3], kDayY[i / 3]}, kDaySize);
        GameObject& icon = Node("ItemIcon", cell, {0, 20}, {96, 96});
        Picture(icon, "NewGameSpriteAtlas", "ico_cx");
        // The 96 wide icon is drawn at 120; the scale, not the size, is what enlarges it.
        icon.transform().SetLocalScale({1.25f, 1.25f, 1});
        GameObject& num = Node("NumTxt", cell, {0, -100}, {220, 60});
        Label(num, "x2", 46, kInk);
        // Comes after the icon and the amount so that the veil lies over them.
        DoneMask(cell);
        sign.go.emplace_back(&cell);
    }
    // The seventh day pays all three items; its cell draws them itself.
    GameObject& last = BuildDay(grid, 6, {0, -400}, {870, 280});
    const char* icons[3] = {"ico_cx", "ico_wy", "ico_xz"};
    for (int k = 0; k < 3; ++k) {
        // The three slots are centred at -240, 0 and 240, each with the icon left of its amount.
        GameObject& slot = Node("Reward" + std::to_string(k), last, {-240.f + 240.f * k, -15}, {200, 200});
        GameObject& icon = Node("Icon", slot, {-20, 0}, {96, 96});
        Picture(icon, "NewGameSpriteAtlas", icons[k]);
        icon.transform().SetLocalScale({1.25f, 1.25f, 1});
        GameObject& num = Node("Num", slot, {72, -34}, {100, 60});
        Label(num, "x2", 44, kInk);
    }
    DoneMask(last);
    sign.go.emplace_back(&last);

    // The line ends at y = -620, 30 above the panel's lower edge.
    GameObject& tips = Node("Tips", f.panel, {0, -590}, {880, 60});
    KeyLabel(tips, "sign_tips", 32, kMuted, {.bold = false, .fit = Fit::Wrap});
}

// ---- daily tasks

constexpr Vector2 kRowSize{880, 176};

// Makes one row of the list. The texts and the bar hold sample values until the row's component
// sets them; pointers to the parts that change are stored in it.
void BuildTaskRow(GameObject& row) {
    row.transform().SetSizeDelta(kRowSize);
    Picture(row, "TaskSpriteAtlas", "task_row");
    auto& item = row.AddComponent<Block::TaskItem>();

    GameObject& icon = Node("TaskIcon", row, {-360, 0}, {120, 120});
    item.taskIcon = &Picture(icon, "TaskSpriteAtlas", "icon_dl");
    // Clipped to a single line, because the progress bar lies directly below.
    GameObject& desc = Node("TaskDesTxt", row, {-60, 38}, {480, 56});
    item.taskDesTxt = &LeftLabel(desc, "", 34, kInk, {.fit = Fit::Clip});
    // The bar ends at x = 80 and the value beside it starts at 85.
    item.taskSlider = &FillBar("TaskSlider", row, {-110, -34}, {380, 34});
    GameObject& value = Node("TaskValueTxt", row, {140, -34}, {110, 44});
    item.taskValueTxt = &LeftLabel(value, "0/1", 28, kInk, {.bold = false});

    GameObject& reward = Node("Reward", row, {320, 52}, {200, 50});
    GameObject& packet = Node("Icon", reward, {-40, 0}, {46, 46});
    Picture(packet, "UIAtlas", "icon_redpacket");
    GameObject& amount = Node("RBNumTxt", reward, {30, 0}, {100, 50});
    item.RBNumTxt = &LeftLabel(amount, "+100", 30, kRed);

    GameObject& button = LabelButton("BtnReceive", row, {320, -28}, {200, 88}, "btn_green", "task_receive");
    // The button's label is its child named "Text". Its size is set to 36, the same as the text
    // that takes the button's place.
    if (auto* text = button.Find("Text")->GetComponent<Text>()) text->SetFontSize(36);
    item.btnReceive = button.GetComponent<Button>();
    // Has exactly the button's rectangle, since the two are alternatives; a new row starts with
    // the button.
    GameObject& already = Node("TaskAlreadyTxt", row, {320, -28}, {200, 88});
    item.taskAlreadyTxt = &KeyLabel(already, "task_already", 36, kMuted);
    already.SetActive(false);
}

// The view node carries the mask, the scrolling and the list together; the rows go under Content.
void BuildTask(GameObject& root) {
    constexpr Vector2 kPanel{980, 1300};
    DialogFrame f = Dialog(root, kPanel, "task_title", false, kWindowOrder, {0, 20});
    auto& task = root.AddComponent<Block::UiTask>();
    task.popAnim = &f.pop;
    CloseButton(f.panel, kPanel);

    GameObject& view = Node("TaskList", f.panel, {0, -20}, {900, 1000});
    // The mask cuts to the shape of an image on its own node, so the view needs one even though it
    // is not to be seen.
    Picture(view, "UIAtlas", "white", true).SetColor({1, 1, 1, 0.01f});
    view.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& content = Node("Content", view, {}, {900, 1000});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content.transform());
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    // Added after the ScrollRect on the same node has its content.
    auto& list = view.AddComponent<ListView>();
    // The list finds the row by its template name, so BuildRewards has to register it before this
    // window is used.
    list.SetItemTemplates({kTaskRowTemplate});
    // Rows are 176 tall. With the spacing and the padding at both ends, five take 968 of the
    // view's 1000; a sixth brings it to 1160 and the list has to scroll.
    list.SetItemSpacing(16);
    list.SetPadding(12, 12);
    task.mListView = &list;

    GameObject& tips = Node("Tips", f.panel, {0, -590}, {880, 60});
    KeyLabel(tips, "task_tips", 32, kMuted, {.bold = false, .fit = Fit::Wrap});
}

// ---- exchange

constexpr float kStepX[3] = {-300, 0, 300};
// Cells of 270 x 350 at these centres leave gaps of 30 both ways.
constexpr float kStepY[2] = {70, -310};
constexpr Vector2 kStepSize{270, 350};

// Builds one exchange step. The index fixes the name and the place: 5 is "Change5" at column 2 of
// the second line, (300, -310). The child names are the same in each cell, and the amount and the
// price start empty.
GameObject& BuildStep(GameObject& grid, int index) {
    GameObject& cell =
        Node("Change" + std::to_string(index), grid, {kStepX[index % 3], kStepY[index / 3]}, kStepSize);
    Picture(cell, "TaskSpriteAtlas", "task_row");
    GameObject& packet = Node("Icon", cell, {0, 70}, {130, 130});
    Picture(packet, "UIAtlas", "icon_redpacket");
    GameObject& money = Node("RBNum", cell, {0, -32}, {250, 60});
    Label(money, "", 46, kRed);
    GameObject& button = ButtonNode("BtnChange", cell, {0, -118}, {236, 92}, "UIAtlas", "btn_yellow");
    GameObject& price = Node("Text", button, {0, 4}, {216, 70});
    Label(price, "", 32, Color::white(), {.outline = kInk});
    // Last, so that the veil of a finished step also covers its button.
    DoneMask(cell);
    return cell;
}

void BuildExchange(GameObject& root) {
    constexpr Vector2 kPanel{980, 1400};
    DialogFrame f = Dialog(root, kPanel, "exchange_title", false, kWindowOrder, {0, 0});
    auto& exchange = root.AddComponent<Block::UiDiamondChange>();
    exchange.popAnim = &f.pop;
    CloseButton(f.panel, kPanel);

    GameObject& mine = Node("MyDiamondNum", f.panel, {40, 480}, {700, 80});
    exchange.myDiamondNum = &Label(mine, "", 52, kInk);
    GameObject& gem = Node("Gem", f.panel, {-330, 480}, {84, 84});
    Picture(gem, "UIAtlas", "icon_diamond");

    GameObject& caption = Node("ProgressCaption", f.panel, {0, 390}, {800, 50});
    KeyLabel(caption, "exchange_progress", 32, kMuted, {.bold = false});
    // The bar runs from x = -350 to 410, so the red-packet icon, which ends at -343, overlaps its
    // left end slightly.
    exchange.rbSlider = &FillBar("RBSlider", f.panel, {30, 330}, {760, 50});
    // Made after the bar and centred on it, so the figures are drawn over the fill.
    GameObject& done = Node("MyDiamondChangeNum", f.panel, {30, 332}, {400, 46});
    exchange.myDiamondChangeNum = &Label(done, "0/1000", 30, Color::white(), {.outline = kInk});
    GameObject& icon = Node("RBIcon", f.panel, {-385, 330}, {84, 84});
    exchange.rbIcon = &Picture(icon, "UIAtlas", "icon_redpacket");

    GameObject& grid = Node("Steps", f.panel, {}, {900, 800});
    // The order of the list is the order of the steps, so entry i belongs to "Change" + i.
    for (int i = 0; i < 6; ++i) exchange.changeItem.emplace_back(&BuildStep(grid, i));

    GameObject& rule = Node("Rule", f.panel, {0, -590}, {880, 60});
    KeyLabel(rule, "exchange_rule", 32, kMuted, {.bold = false, .fit = Fit::Wrap});
}

// ---- red packet

// The red-packet animation: the banner slides in, the packet fades in over it, four coins drop
// into a row above.
void BuildRBOpenTips(GameObject& root) {
    // This window has no dialog frame, so the stretching, the sorting order and the backdrop are
    // set up by hand.
    root.transform().Stretch();
    SortingCanvas(root, "PopUp", kRBOpenOrder);
    Image& dark = Backdrop(root, {0.03f, 0.04f, 0.12f, 0.8f});
    // The backdrop takes the touches, which would otherwise reach the screen beneath.
    dark.SetRaycastTarget(true);
    GameObject& content = Cover("Content", root);
    auto& tips = root.AddComponent<Block::UiRBOpenTips>();

    // Starts out of view: its right edge is at -1460, while a screen 1080 wide begins at -540.
    GameObject& banner = Node("Bg", content, {-2000, 70}, {1080, 420});
    tips.bg = &Picture(banner, "RedPacketAtlas", "banner");
    GameObject& words = Node("Text", banner, {0, -158}, {1000, 70});
    KeyLabel(words, "rb_open_title", 56, kGold, {.outline = kInk});

    GameObject& title = Node("TitleImg", content, {}, {190, 232});
    tips.TitleImg = &Picture(title, "RedPacketAtlas", "envelope");
    // The packet is active from the start but invisible; the fade works on the group's alpha.
    title.AddComponent<CanvasGroup>().SetAlpha(0);

    // The coins' places run from x = -310 in steps of 121; the row is moved to sit centred.
    GameObject& row = Node("Coins", content, {128, 0}, {0, 0});
    for (int i = 0; i < 4; ++i) {
        // The coins wait right of the screen, from x = 1000 in the row, with the same spacing of
        // 121 as their final places.
        GameObject& coin = Node("Coin" + std::to_string(i), row, {1000.f + 121.f * i, 439}, {112, 112});
        Picture(coin, "RedPacketAtlas", "title_coin");
        GameObject& mark = Node("Text", coin, {0, 2}, {100, 100});
        Label(mark, "¥", 60, Color::FromRGBA32(0xC2, 0x6A, 0x08));
        // Appended from left to right, so entry i is the coin for place i.
        tips.trans.emplace_back(&coin.transform());
    }

    auto& pop = KeptPop(root, dark, content);
    pop.speedPopIn = 0.2f;
    pop.alphaSpeedPopIn = 0.2f;
    pop.speedPopOut = 0.25f;
    tips.popAnim = &pop;
}

// The withdrawal screen: the open packet with bills flying out, its tip line, and the bottom bar.
void BuildWithdraw(GameObject& root) {
    // Set up by hand like the red-packet window, with a backdrop that stops touches and the higher
    // order.
    root.transform().Stretch();
    SortingCanvas(root, "PopUp", kWithdrawOrder);
    Image& dark = Backdrop(root, {0.03f, 0.04f, 0.12f, 0.8f});
    dark.SetRaycastTarget(true);
    GameObject& content = Cover("Content", root);
    auto& withdraw = root.AddComponent<Block::PRADWithdraw>();
    // A function instead of a stored pointer, so the run's settings are looked up at the time of
    // use. Without a game manager it gives null, which the caller has to check.
    withdraw.runConfig = []() -> Block::GameLevelConfig* {
        return Block::GameManager::Instance ? &Block::GameManager::Instance->levelConfig : nullptr;
    };
    // Lets the screen have a changed run saved without knowing about the run's save itself.
    withdraw.runChanged = [] { Block::RunSave::Save(); };

    GameObject& glow = Node("Glow", content, {0, 200}, {1100, 1100});
    Picture(glow, "UIAtlas", "glow").SetColor({1, 0.8f, 0.35f, 0.55f});
    // The bills rise out of the packet's mouth.
    GameObject& money = Node("Money", content, {0, 470}, {0, 0});
    for (int i = 0; i < 4; ++i) {
        GameObject& bill = Node("Money" + std::to_string(i), money, {}, {180, 96});
        Picture(bill, "RedPacketAtlas", "bill");
        // Filled by index, not appended, so the loop's count has to stay within the array's
        // length.
        withdraw.moneyTran[i] = &bill.transform();
    }
    GameObject& packet = Node("Packet", content, {0, 60}, {600, 733});
    Picture(packet, "RedPacketAtlas", "envelope");
    GameObject& tip = Node("OpenTipTxt", packet, {0, -230}, {520, 120});
    withdraw.openTipTxt =
        &Label(tip, "", 44, kGold, {.outline = Color::FromRGBA32(0x8E, 0x0D, 0x18), .fit = Fit::Wrap});

    // The two buttons share this parent, so they can be shown or hidden together. At 380 wide and
    // centred at -210 and 210 they leave 40 between them.
    GameObject& bottom = Node("TrsGoBottom", content, {0, -560}, {1000, 160});
    LabelButton("BtnPlayAD", bottom, {-210, 0}, {380, 140}, "btn_yellow", "rb_open_now");
    LabelButton("BtnClose", bottom, {210, 0}, {380, 140}, "btn_grey", "rb_keep");
    withdraw.trsGoBottom = &bottom;

    auto& pop = KeptPop(root, dark, content);
    // OutBack goes slightly past the end value and then settles, which gives the screen a small
    // bounce as it opens.
    pop.easePopIn = Ease::OutBack;
    pop.speedPopIn = 0.35f;
    pop.alphaSpeedPopIn = 0.25f;
    pop.speedPopOut = 0.25f;
    withdraw.popAnim = &pop;
}

// Adds a name once: a name already listed is left alone, so building again does not make
// duplicates. Without a manager it does nothing.
void AddTemplate(NoxUtils::UIManager* manager, const std::string& name) {
    if (!manager) return;
    for (const auto& listed : manager->mTemplateList)
        if (listed == name) return;
    manager->mTemplateList.push_back(name);
}

} // namespace

// The registry argument is unused, because the callbacks below look up the current one when they
// are called.
void BuildRewards(GameObject& ui, Block::UIRoot&) {
    Templates::Register(kSignInTemplate, BuildSignIn);
    Templates::Register(kTaskTemplate, BuildTask);
    Templates::Register(kTaskRowTemplate, BuildTaskRow);
    Templates::Register(kExchangeTemplate, BuildExchange);
    Templates::Register(kRBOpenTemplate, BuildRBOpenTips);
    Templates::Register(kWithdrawTemplate, BuildWithdraw);
    // The manager is expected on `ui` itself. If there is none, the templates are still registered
    // but no window is listed.
    auto* manager = ui.GetComponent<NoxUtils::UIManager>();
    for (const char* name :
         {kSignInTemplate, kTaskTemplate, kExchangeTemplate, kRBOpenTemplate, kWithdrawTemplate})
        AddTemplate(manager, name);

    // The reward windows' tips rise on the scene's state tip; the sign-in's rewards are handed
    // out by the reward dialog.
    Block::RewardScreens::showTip = [](const std::string& text, const std::string& sound) {
        Block::UIRoot* root = Block::UIRoot::Ins;
        if (Block::UiGameStateTips* tip = root ? root->uiGameStateTips.Get() : nullptr)
            tip->ShowTips(text, nullptr, sound);
    };
    // The rewards take one of two ways: the dialog gets them if it opens, otherwise they are added
    // to the player's items directly, so they are not lost. Doing both could pay twice.
    Block::RewardScreens::openReward = [](const std::vector<Block::ItemData>& rewards) {
        NoxUtils::UIManager* windows = NoxUtils::UIManager::Instance;
        Block::UiReceiveTips* dialog = windows ? windows->OpenWindow<Block::UiReceiveTips>() : nullptr;
        if (dialog)
            dialog->Open(rewards);
        else
            for (const Block::ItemData& reward : rewards) Block::GameData::Instance().AddItemNum(reward);
    };
    Block::RewardScreens::itemIcon = [](int id) { return Block::ItemIconSprite(id); };
}

DiamondCounter BuildResidentBar(GameObject& parent, Block::UIRoot& root) {
    GameObject& bar = Cover("ResidentUi", parent);
    auto& resident = bar.AddComponent<Block::ResidentUi>();
    // Uses the same position as the HUD's diamond counter, so the number does not jump between the
    // screens.
    DiamondCounter counter = BuildDiamondCounter("DiamondPlate", bar, {350, 880}, false);
    resident.diamondsNum = &counter.count;

    // The hint is active but has alpha 0, so it is shown by fading its group in, not by switching
    // the node on.
    GameObject& hint = Node("DiamondsChangeTips", bar, {230, 800}, {580, 58});
    Picture(hint, "UIAtlas", "panel_dark");
    hint.AddComponent<CanvasGroup>().SetAlpha(0);
    GameObject& text = Node("Text", hint, {}, {560, 52});
    resident.diamondsChangeTipsTxt = &Label(text, "", 28, kGold, {.fit = Fit::Clip});
    resident.diamondsChangeTips = &hint;
    // The settings button at the bar's left end.
    ButtonNode("BtnIcon", bar, {-440, 880}, {120, 120}, "UIAtlas", "icon_settings");
    // Passed in as a callback, so the bar's component needs no knowledge of how the settings
    // window is opened.
    resident.openSettings = [] { OpenSettings(); };
    // The registry gets the component, while the caller gets the counter and can use its parts
    // further.
    root.uiResidentUi = &resident;
    return counter;
}

} // namespace Content

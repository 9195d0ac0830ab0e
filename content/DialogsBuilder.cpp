#include "content/DialogsBuilder.h"

#include "content/ScreenKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "screens/UIRoot.h"
#include "screens/UiReceiveItemTips.h"
#include "screens/UiReceiveTips.h"
#include "screens/UiUseItemTips.h"
#include "widgets/UIPopAnimate.h"

#include <string>

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr const char* kReceiveTipsTemplate = "prefabs/UiReceiveTips";
constexpr const char* kUseItemTipsTemplate = "prefabs/UiUseItemTips";
// Above the dragged pieces (layer "UI") and the HUD.
constexpr int kDialogSortingOrder = 20;
constexpr Vector2 kPanelPos{0, 40};

// The dialogs' labels wrap at their rectangles' width; some have an outline.
const Look kPlain{.fit = Fit::Wrap};
const Look kOutlined{.outline = kInk, .outlineDistance = 3, .fit = Fit::Wrap};

// An item icon on its dark tile, with its count at the lower right.
GameObject& ItemTile(const char* name, GameObject& parent, Vector2 position, Image*& icon, Text*& count) {
    GameObject& tile = Node(name, parent, position, {240, 240});
    Picture(tile, "UIAtlas", "panel_dark");
    GameObject& iconObject = Node("Icon", tile, {}, {128, 128});
    icon = &Picture(iconObject, "NewGameSpriteAtlas", "ico_cx");
    icon->SetNativeSize();
    iconObject.transform().SetLocalScale({1.3f, 1.3f, 1});
    GameObject& num = Node("NumText", tile, {62, -82}, {140, 70});
    count = &Label(num, "x1", 48, Color::white(), kOutlined);
    count->SetAlignment(TextAnchor::MiddleRight);
    return tile;
}

// The sign-in reward dialog: up to three rewards in a centred row, the sparkle behind them.
void BuildReceiveTips(GameObject& root) {
    constexpr Vector2 kPanel{900, 940};
    DialogFrame f = Dialog(root, kPanel, "receive_tips_title", true, kDialogSortingOrder, kPanelPos);
    auto& tips = root.AddComponent<Block::UiReceiveTips>();
    tips.popAnim = &f.pop;

    // The dialog places the sparkle at (0, 182) for one reward (behind it) and at (0, 596)
    // for several (a halo behind the title), in this anchor's space.
    constexpr float kRowY = 90;
    GameObject& anchor = Node("SparkleAnchor", f.panel, {0, kRowY - 182}, {0, 0});
    GameObject& sparkle = Node("ItemSparkleBlue", anchor, {0, 182}, {560, 560});
    Picture(sparkle, "UIAtlas", "glow").SetColor({0.55f, 0.8f, 1, 0.85f});
    tips.ItemSparkleBlue = &sparkle.transform();

    GameObject& row = Node("ItemList", f.panel, {0, kRowY}, {840, 260});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(34);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    const char* names[3] = {"Item0", "Item1", "Item2"};
    for (const char* name : names) {
        Image* icon = nullptr;
        Text* count = nullptr;
        tips.itemUI.emplace_back(&ItemTile(name, row, {}, icon, count));
    }

    LabelButton("BtnDoubleReceive", f.panel, {0, -170}, {560, 140}, "btn_yellow", "receive_tips_double");
    LabelButton("BtnReceive", f.panel, {0, -330}, {420, 120}, "btn_green", "receive_tips_single");
}

// The rescue dialog: why it appears, the item, what it does, use it or (after a wait) close.
void BuildUseItemTips(GameObject& root) {
    constexpr Vector2 kPanel{900, 980};
    DialogFrame f = Dialog(root, kPanel, "use_item_title", false, kDialogSortingOrder, kPanelPos);
    auto& tips = root.AddComponent<Block::UiUseItemTips>();
    tips.popAnim = &f.pop;

    GameObject& why = Node("TipsTxt", f.panel, {0, 250}, {780, 120});
    tips.tipsTxt = &Label(why, "", 44, kInk, kPlain);

    Image* icon = nullptr;
    Text* count = nullptr;
    ItemTile("ItemBg", f.panel, {0, 40}, icon, count);
    tips.itemIcon = icon;
    tips.itemNumText = count;

    GameObject& what = Node("UseTipsTxt", f.panel, {0, -160}, {780, 110});
    tips.useTipsTxt = &Label(what, "", 44, kInk, kPlain);

    LabelButton("BtnRevive", f.panel, {0, -330}, {560, 140}, "btn_green", "use_item_btn");
    tips.btnClose = &CloseButton(f.panel, kPanel).transform();
}

// The item-gift dialog: a few of the item that ran out, for free.
Block::UiReceiveItemTips& BuildReceiveItemTips(GameObject& ui) {
    constexpr Vector2 kPanel{900, 900};
    GameObject& root = GameObject::Create("UiReceiveItemTips", &ui);
    DialogFrame f = Dialog(root, kPanel, "receive_item_title", false, kDialogSortingOrder, kPanelPos);
    auto& tips = root.AddComponent<Block::UiReceiveItemTips>();
    tips.popAnim = &f.pop;

    // The dialog puts the icon at (about 0, 167) in this space.
    GameObject& show = Node("ItemShow", f.panel, {0, -100}, {0, 0});
    GameObject& glow = Node("Glow", show, {0, 167}, {460, 460});
    Picture(glow, "UIAtlas", "glow").SetColor({1, 0.85f, 0.4f, 0.8f});
    GameObject& iconObject = Node("ItemIcon", show, {-10.8f, 167}, {128, 128});
    Image& icon = Picture(iconObject, "NewGameSpriteAtlas", "ico_cx");
    icon.SetNativeSize();
    iconObject.transform().SetLocalScale({1.5f, 1.5f, 1});
    tips.itemIcon = &icon;
    // Beside the icon's lower right edge, clear of the icon.
    GameObject& num = Node("ItemNumText", show, {180, 100}, {160, 80});
    tips.itemNumText = &Label(num, "x2", 56, Color::white(), kOutlined);
    tips.itemNumText->SetAlignment(TextAnchor::MiddleLeft);

    GameObject& desc = Node("Desc", f.panel, {0, -120}, {780, 110});
    KeyLabel(desc, "receive_item_desc", 44, kInk, kPlain);

    GameObject& get =
        LabelButton("BtnRevive", f.panel, {0, -290}, {560, 140}, "btn_green", "receive_item_btn");
    tips.btnAnim = &get.transform();
    CloseButton(f.panel, kPanel);
    root.SetActive(false);
    return tips;
}

void AddTemplate(NoxUtils::UIManager* manager, const std::string& name) {
    if (!manager) return;
    for (const auto& listed : manager->mTemplateList)
        if (listed == name) return;
    manager->mTemplateList.push_back(name);
}

} // namespace

void BuildDialogs(GameObject& ui, Block::UIRoot& root) {
    Templates::Register(kReceiveTipsTemplate, BuildReceiveTips);
    Templates::Register(kUseItemTipsTemplate, BuildUseItemTips);
    auto* manager = ui.GetComponent<NoxUtils::UIManager>();
    AddTemplate(manager, kReceiveTipsTemplate);
    AddTemplate(manager, kUseItemTipsTemplate);
    root.uiReceiveItemTips = &BuildReceiveItemTips(ui);
}

} // namespace Content

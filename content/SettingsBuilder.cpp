/*
 * Builds the settings window in code and makes it available to the window manager. BuildSettings
 * must run before the first OpenSettings: it registers BuildSetting as the template's builder and
 * lists the template with the manager. BuildSetting lays the dialog out from top to bottom and
 * hands the UiSetting component pointers to the switches, texts and animator as they are made.
 * OpenSettings then asks the shared manager for the window and initialises it.
 */
#include "content/SettingsBuilder.h"
#include "content/ScreenKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "screens/UiSetting.h"
#include "shell/URLConfig.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UISwitchChild.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

constexpr const char* kSettingTemplate = "prefabs/UiSetting";
// Above the reward windows (16 to 18), below the reward dialog (20) and the state tip (30).
constexpr int kSettingOrder = 19;
constexpr Vector2 kPanel{900, 1240};
// Captions are 420 wide and switches 260, so a row's caption covers x -390 to 30 and its switch 70
// to 330, within the panel's half width of 450.
constexpr float kCaptionX = -180;
constexpr float kControlX = 200;

Text& LeftLabel(GameObject& g, const std::string& key, int size, Color colour) {
    Text& text = KeyLabel(g, key, size, colour);
    // This must follow KeyLabel, which centres the text.
    text.SetAlignment(TextAnchor::MiddleLeft);
    return text;
}

// A row's caption with its icon on the left of the panel.
void Caption(GameObject& panel, const char* name, float y, const char* icon, const char* key,
             const char* atlas = "UIAtlas") {
    GameObject& row = Node(name, panel, {kCaptionX, y}, {420, 110});
    // Inside the row the icon covers x -198 to -102 and the word -90 to 210, which is the row's
    // right edge.
    GameObject& picture = Node("Icon", row, {-150, 0}, {96, 96});
    Picture(picture, atlas, icon);
    GameObject& word = Node("Text", row, {60, 0}, {300, 90});
    LeftLabel(word, key, 46, kInk);
}

// A two-state switch: pressing it is the button `name`; child 0 shows "on", child 1 "off".
NoxUtils::UISwitchChild& Switch(GameObject& panel, const char* name, float y) {
    const Vector2 size{260, 110};
    GameObject& button = ButtonNode(name, panel, {kControlX, y}, size, "UIAtlas", "white");
    // The clear tint hides the white picture but leaves it as the press area. The two faces above
    // it don't catch the pointer, so presses reach this button.
    button.GetComponent<Image>()->SetColor(Color::clear());
    const std::pair<const char*, const char*> states[2] = {{"btn_green", "setting_on"},
                                                           {"btn_grey", "setting_off"}};
    // Creation order sets the child index, so "On" must be made first to become child 0.
    for (int i = 0; i < 2; ++i) {
        GameObject& face = Node(i == 0 ? "On" : "Off", button, {}, size);
        Picture(face, "UIAtlas", states[i].first);
        GameObject& word = Node("Text", face, {0, 4}, {size.x - 30, size.y - 20});
        KeyLabel(word, states[i].second, 46, Color::white(), {.outline = kInk, .outlineDistance = 2.5f});
    }
    return button.AddComponent<NoxUtils::UISwitchChild>();
}

// A language button; its name is the language's text in that language, as language menus show it.
void LanguageButton(GameObject& panel, const char* name, float x, float y, const char* word) {
    GameObject& button = ButtonNode(name, panel, {x, y}, {230, 110}, "UIAtlas", "btn_blue");
    GameObject& text = Node("Text", button, {0, 4}, {210, 90});
    // A plain Label stores no language key, so the word stays as it is when the language changes.
    Label(text, word, 42, Color::white(), {.outline = kInk, .outlineDistance = 2.5f});
}

void BuildSetting(GameObject& root) {
    // The mask is not a button here: it blocks touches outside the panel without reacting to them.
    DialogFrame frame = Dialog(root, kPanel, "setting_title", false, kSettingOrder);
    GameObject& panel = frame.panel;
    auto& setting = root.AddComponent<Block::UiSetting>();
    // `frame` is a local, but the animator it refers to sits on `root`, next to the component that
    // keeps this pointer.
    setting.pop = &frame.pop;
    const URLConfig& urls = URLConfig::Get();
    setting.userPrivacy = urls.userPrivacy;
    setting.userAgreement = urls.userAgreement;

    // The title is also the header that counts presses.
    GameObject& header =
        ButtonNode("btnHeader", panel, {0, kPanel.y / 2 - 110}, {520, 110}, "UIAtlas", "white");
    // Made invisible so that the title built by Dialog, centred on the same point, shows through.
    // At 520 wide it ends at x 260 and leaves the close button free.
    header.GetComponent<Image>()->SetColor(Color::clear());
    // Same place and size as CloseButton gives, but the object has another name; using that helper
    // would change it.
    ButtonNode("closeBtn", panel, {kPanel.x / 2 - 70, kPanel.y / 2 - 70}, {110, 110}, "UIAtlas",
               "icon_close");

    // A caption and its switch must share the same y. Rows are 130 apart and 110 high, which
    // leaves a gap of 20.
    Caption(panel, "SoundRow", 380, "icon_sound", "setting_sound");
    setting.scSound = &Switch(panel, "scSound", 380);
    Caption(panel, "MusicRow", 250, "icon_music", "setting_music");
    setting.scMusic = &Switch(panel, "scMusic", 250);
    // The colour-blind switch: a marked square as its icon.
    Caption(panel, "MarksRow", 120, "sm5m", "setting_marks", "BlockSpriteAtlas");
    setting.scMarks = &Switch(panel, "scMarks", 120);

    GameObject& langCaption = Node("LanguageRow", panel, {0, -10}, {kPanel.x - 120, 70});
    KeyLabel(langCaption, "setting_language", 42, kInk);
    // The mark behind the chosen language: child 0 under 中文, child 1 under English.
    GameObject& marks = Node("scLang", panel, {0, -115}, {0, 0});
    // The left mark comes first and so becomes child 0. Each mark is 262 by 142 behind a 230 by
    // 110 button, showing a rim of 16 all round. The marks are built before the buttons so that
    // they lie underneath.
    for (float x : {-135.f, 135.f}) {
        GameObject& mark = Node(x < 0 ? "MarkZh" : "MarkEn", marks, {x, 0}, {262, 142});
        Picture(mark, "UIAtlas", "btn_yellow");
    }
    setting.scLang = &marks.AddComponent<NoxUtils::UISwitchChild>();
    LanguageButton(panel, "btnLangZh", -135, -115, "中文");
    LanguageButton(panel, "btnLangEn", 135, -115, "English");

    LabelButton("btnYinSi", panel, {-200, -285}, {360, 130}, "btn_blue", "setting_privacy");
    LabelButton("btnYongHu", panel, {200, -285}, {360, 130}, "btn_blue", "setting_agreement");

    GameObject& versionRow = Node("VersionRow", panel, {0, -440}, {kPanel.x - 120, 70});
    // The caption is right-aligned and ends at x 20, the version is left-aligned and starts at 35,
    // so the two read as one line around that gap.
    GameObject& versionCaption = Node("Caption", versionRow, {-100, 0}, {240, 60});
    Text& caption = KeyLabel(versionCaption, "setting_version", 36, kInk, {.bold = false});
    caption.SetAlignment(TextAnchor::MiddleRight);
    GameObject& version = Node("TxtVersion", versionRow, {185, 0}, {300, 60});
    setting.txtVersion = &Label(version, "", 36, kInk, {.bold = false});
    setting.txtVersion->SetAlignment(TextAnchor::MiddleLeft);

    GameObject& user = Node("UserId", panel, {0, -515}, {kPanel.x - 120, 60});
    setting.playerId = &Label(user, "", 30, kInk, {.bold = false});
    // The component gets the object as well as the text on it.
    setting.userId = &user;
}

} // namespace

void BuildSettings(GameObject& ui) {
    Templates::Register(kSettingTemplate, BuildSetting);
    // The template is registered even when `ui` has no manager; only the listing is skipped. The
    // scan keeps a second call from listing it twice.
    if (auto* manager = ui.GetComponent<NoxUtils::UIManager>()) {
        for (const auto& listed : manager->mTemplateList)
            if (listed == kSettingTemplate) return;
        manager->mTemplateList.push_back(kSettingTemplate);
    }
}

Block::UiSetting* OpenSettings() {
    NoxUtils::UIManager* windows = NoxUtils::UIManager::Instance;
    // Gives null when there is no manager or the window did not open, so callers must test the
    // result. Init runs on every successful call, not just the first.
    Block::UiSetting* setting = windows ? windows->OpenWindow<Block::UiSetting>() : nullptr;
    if (setting) setting->Init();
    return setting;
}

} // namespace Content

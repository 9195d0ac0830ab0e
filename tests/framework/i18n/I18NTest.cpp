/*
 * Exercises the language service from start-up to text lookup. At the start it takes its language
 * from a command-line override, a stored choice or the device, in that order, and stores the
 * result. Texts come from a word table, a section file and listed tables, and a lookup tries the
 * current language, then English, then the caller's default. Settings are read when the service
 * starts, so a test that changes them once it is running has to restart it and fetch it again.
 * Events announce changes of language and font.
 */
#include "tests/framework/i18n/I18nFixture.h"

#include "engine/core/GameObject.h"

using Engine::PlayerPrefs;
using NoxUtils::EasyCSV::CsvHelper;
using NoxUtils::I18n::I18N;
using NoxUtils::I18n::I18NFonts;
using NoxUtils::I18n::LanguageCode;

namespace {

// Columns EN, ZH, JP; row 1 is a comment row.
const char* kWords = "key,EN,ZH,JP\n"
                     "comment row,,,\n"
                     "hello,Hello,你好,こんにちは\n"
                     "only_en,English only\n"
                     "blank_zh,English text,,x\n"
                     "lines,first\\nsecond,一\\n二\\n三\n"
                     "pair,\"{0} and {1}\",{1}和{0}\n"
                     "bad,\"Broken {0,\",坏的 {x}\n"
                     "hello,Repeated,重复\n";

class I18NTest : public I18nTesting::I18nFixture {
protected:
    // The common starting point: the word file above and a stored language that is honoured. Tests
    // that need other settings overwrite the config before they ask for the service.
    void SetUp() override {
        I18nFixture::SetUp();
        WriteFile("lang/Words.csv", kWords);
        WriteConfig(R"("langWordFile": "lang/Words", "langSave": true)");
    }
};

} // namespace

TEST_F(I18NTest, DeviceLanguageChoosesWhenNothingIsStored) {
    struct Case {
        const char* locale;
        LanguageCode lang;
    };
    // A bare "zh" names no script or region and ends at English, as does Korean. French is
    // accepted although the word file has no column for it.
    for (auto c : {Case{"zh_CN.UTF-8", LanguageCode::ZH}, Case{"en_GB", LanguageCode::EN},
                   Case{"ja_JP.UTF-8", LanguageCode::JP}, Case{"zh", LanguageCode::EN},
                   Case{"ko_KR", LanguageCode::EN}, Case{"fr_FR", LanguageCode::FR} /* a map, if empty */}) {
        // The settings honour a stored language, so the choice saved by the case before would win
        // over the device.
        PlayerPrefs::DeleteAll();
        SetDeviceLanguage(c.locale);
        Restart();
        EXPECT_EQ(Service().gameLang(), c.lang) << c.locale;
        EXPECT_EQ(PlayerPrefs::GetString(I18N::GAME_LANG), NoxUtils::I18n::LanguageName(c.lang)) << c.locale;
    }
}

TEST_F(I18NTest, StoredChoiceWinsOnlyWhenTheSettingsKeepIt) {
    SetDeviceLanguage("zh_CN.UTF-8");
    // The settings keep the stored choice, so JP wins over the Chinese device.
    PlayerPrefs::SetString(I18N::GAME_LANG, "JP");
    EXPECT_EQ(Service().gameLang(), LanguageCode::JP);

    // A stored name that is no language leads to English; the device language is not asked again.
    PlayerPrefs::SetString(I18N::GAME_LANG, "XX"); // not a language
    Restart();
    EXPECT_EQ(Service().gameLang(), LanguageCode::EN);

    WriteConfig(R"("langWordFile": "lang/Words", "langSave": false)");
    PlayerPrefs::SetString(I18N::GAME_LANG, "JP");
    Restart();
    EXPECT_EQ(Service().gameLang(), LanguageCode::ZH);
    // With langSave off the stored JP is passed over, but the language chosen from the device is
    // still written back.
    EXPECT_EQ(PlayerPrefs::GetString(I18N::GAME_LANG), "ZH");
}

TEST_F(I18NTest, CommandLineLanguageWinsAndAppliesAtOnce) {
    SetDeviceLanguage("ja_JP");
    PlayerPrefs::SetString(I18N::GAME_LANG, "JP");
    // An unknown name is refused, and the call tells so by its result.
    EXPECT_FALSE(I18N::OverrideLanguage("klingon"));
    // Given before this test first asks for the service, it beats both the stored JP and the
    // Japanese device. The name may be in any case, as "zh" shows.
    ASSERT_TRUE(I18N::OverrideLanguage("zh"));
    EXPECT_EQ(Service().gameLang(), LanguageCode::ZH);
    EXPECT_EQ(Service().GetValue("hello"), "你好");

    std::vector<LanguageCode> heard;
    auto token = I18N::OnLanguageChanged().Add([&](LanguageCode lang) { heard.push_back(lang); });
    // Now the service is running, so the override changes the language at once and is announced.
    // The subscription was made after the first override, hence one entry in heard.
    ASSERT_TRUE(I18N::OverrideLanguage("EN"));
    // The callback holds a reference to the local heard, so it must be removed before the test
    // ends.
    I18N::OnLanguageChanged().Remove(token);
    EXPECT_EQ(Service().gameLang(), LanguageCode::EN);
    EXPECT_EQ(heard, std::vector<LanguageCode>{LanguageCode::EN});
    EXPECT_EQ(PlayerPrefs::GetString(I18N::GAME_LANG), "EN");
}

TEST_F(I18NTest, TextsFallBackToEnglishThenToTheDefault) {
    I18N::OverrideLanguage("ZH");
    const I18N& i18n = Service();
    EXPECT_EQ(i18n.GetValue("hello"), "你好");                   // the first row of a repeated key
    EXPECT_EQ(i18n.GetValue("only_en"), "English only");         // no ZH text: English
    EXPECT_EQ(i18n.GetValue("blank_zh"), "");                    // an empty ZH text is a text
    EXPECT_EQ(i18n.GetValue("missing", "fallback"), "fallback"); // release build: the default
    EXPECT_EQ(i18n.GetValue("missing"), "");                     // never a null
    EXPECT_EQ(i18n.GetValue(""), "");
    // HasKey looks at the current language without the fallback. The row of blank_zh has an empty
    // ZH cell and counts; the row of only_en stops before that column and does not.
    EXPECT_TRUE(i18n.HasKey("blank_zh"));
    EXPECT_FALSE(i18n.HasKey("only_en"));

    // A development build shows the missing key in red in place of the caller's default, so that
    // gaps catch the eye.
    I18N::SetDevelopmentBuild(true);
    EXPECT_EQ(i18n.GetValue("missing", "fallback"), "#<color=red>missing</color>");
    EXPECT_EQ(i18n.GetValue(""), "");
}

TEST_F(I18NTest, EscapedLineBreaksAndNumberedPlaceholders) {
    I18N::OverrideLanguage("ZH");
    const I18N& i18n = Service();
    // The file holds a backslash followed by an n, two characters, which are turned into a real
    // line break.
    EXPECT_EQ(i18n.GetValue("lines"), "一\n二\n三");
    // The ZH text is {1}和{0}, so a translation may turn the order round: parameter 1, 乙, comes
    // first.
    EXPECT_EQ(i18n.GetValue("pair", {"甲", "乙"}, ""), "乙和甲");
    EXPECT_EQ(i18n.GetValue("pair"), "{1}和{0}");           // no parameters: no formatting
    EXPECT_EQ(i18n.GetValue("bad", {"x"}, ""), "坏的 {x}"); // a bad format shows the raw text
    // A text without placeholders ignores the parameters, also when it comes from the English
    // fallback.
    EXPECT_EQ(i18n.GetValue("only_en", {"unused"}, ""), "English only");

    // The same reference stays good here, because an override of the running service does not
    // replace it.
    I18N::OverrideLanguage("EN");
    EXPECT_EQ(i18n.GetValue("lines"), "first\nsecond");
    EXPECT_EQ(i18n.GetValue("pair", {"A", "B"}, ""), "A and B");
    EXPECT_EQ(i18n.GetValue("bad", {"x"}, ""), "Broken {0,");
}

TEST_F(I18NTest, WordFileHeaderNamesTheAvailableLanguages) {
    const I18N& i18n = Service();
    EXPECT_EQ(i18n.availableLangs(),
              (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::ZH, LanguageCode::JP}));
    // Every language gets a map, so one named nowhere is still "loaded" (with no texts).
    EXPECT_TRUE(i18n.HasLanguage(LanguageCode::FR));
    EXPECT_TRUE(i18n.Keys(LanguageCode::FR).empty());
    // Sorted by key, not in file order. The repeated hello counts once, and rows that end before
    // the JP column give this language no key.
    EXPECT_EQ(i18n.Keys(LanguageCode::JP), (std::vector<std::string>{"blank_zh", "hello"}));
    EXPECT_EQ(i18n.GetValue("comment row"), ""); // row 1 is not read
    EXPECT_TRUE(CsvHelper::Contains("Words"));   // the word file is registered under its name
}

TEST_F(I18NTest, ARegisteredTableIsReadInsteadOfTheFile) {
    // Registered under the file name without its folder, before the service starts. The table then
    // stands in for lang/Words.csv, although that file exists too.
    CsvHelper::Create("Words", "key,EN\n\nhello,Registered\n", true, true);
    EXPECT_EQ(Service().GetValue("hello"), "Registered");
}

TEST_F(I18NTest, SetLanguageFallsBackUnlessTheDebugLanguageIsKept) {
    WriteConfig(R"("langWordFile": null)"); // nothing loaded
    I18N& bare = Service();
    // The six entries at the end are the fallback of ZH to EN, the start after the first Restart,
    // the 42, the start after the second Restart, the fallback of "zh" and finally JP.
    std::vector<LanguageCode> heard;
    auto token = I18N::OnLanguageChanged().Add([&](LanguageCode lang) { heard.push_back(lang); });
    // No texts are loaded at all, so ZH is not available and the service settles on EN.
    bare.setLanguage(LanguageCode::ZH);
    EXPECT_EQ(bare.gameLang(), LanguageCode::EN);
    EXPECT_EQ(bare.GetValue("hello", "def"), "def");

    WriteConfig(R"("langWordFile": "lang/Words", "keepDebugLanguage": true)");
    Restart();
    I18N& debug = Service();
    EXPECT_TRUE(debug.isDebugLanguage());
    // A value without a name is stored as its number, which is why the preference reads "42".
    debug.setLanguage(static_cast<LanguageCode>(42)); // kept even though nothing is loaded for it
    EXPECT_EQ(debug.gameLang(), static_cast<LanguageCode>(42));
    EXPECT_EQ(PlayerPrefs::GetString(I18N::GAME_LANG), "42");
    EXPECT_EQ(debug.GetValue("hello"), "Hello"); // English fallback

    WriteConfig(R"("langWordFile": "lang/Words")");
    Restart();
    I18N& plain = Service();
    // Unlike OverrideLanguage, this overload does not ignore case.
    plain.setLanguage(std::string_view("zh")); // names are exact: "zh" is no language
    EXPECT_EQ(plain.gameLang(), LanguageCode::EN);
    plain.setLanguage(std::string_view("JP"));
    EXPECT_EQ(plain.gameLang(), LanguageCode::JP);
    I18N::OnLanguageChanged().Remove(token);
    // Start-ups and every change were announced, fallbacks included.
    EXPECT_EQ(heard,
              (std::vector<LanguageCode>{LanguageCode::EN, LanguageCode::EN, static_cast<LanguageCode>(42),
                                         LanguageCode::EN, LanguageCode::EN, LanguageCode::JP}));
}

TEST_F(I18NTest, SectionFileKeysAreTheSectionLines) {
    // A line starting with ^ opens a section, and the whole line is the key, caret included. The
    // lines below it hold a language, a tab and a text that ends at the next tab. Blank lines,
    // unknown languages and lines without a tab are skipped, and the mixed line ends must not
    // leave a \r in the texts.
    WriteFile("lang/Sections.txt", "EN\tbefore any section\r\n"
                                   "^intro\r\n"
                                   "EN\tWelcome\tignored after a second tab\n"
                                   "ZH\t欢迎\r"
                                   "\n\n"
                                   "XX\tno such language\n"
                                   "line without a tab\n"
                                   "ZH\t\n"
                                   "^intro again\n"
                                   "EN\tOnce\n"
                                   "EN\tTwice\n");
    WriteConfig(R"("langWordFile": "lang/Words", "langSectionFile": "lang/Sections")");
    I18N::OverrideLanguage("ZH");
    I18N& i18n = Service();
    // The later line "ZH\t" has an empty text and does not replace this one.
    EXPECT_EQ(i18n.GetValue("^intro"), "欢迎");
    EXPECT_EQ(i18n.GetValue("^intro again"), "Twice"); // a later line replaces an earlier one
    EXPECT_EQ(i18n.GetValue(""), "");                  // the current language has no "" key
    i18n.setLanguage(LanguageCode::EN);
    EXPECT_EQ(i18n.GetValue("^intro"), "Welcome");
    // Lines ahead of the first section are filed under the empty key.
    EXPECT_EQ(i18n.GetValue(""), "before any section");
    EXPECT_FALSE(i18n.HasKey("intro"));
}

TEST_F(I18NTest, CsvListFilesStoreCellsUnderTableIdAndColumn) {
    // Row 1 names the language of a column. The row of sword is stored for ZH as Shop.1.name_cn
    // and Shop.sword.name_cn, and its name column likewise for EN. A row may lack the id or the
    // key and is then found by the other.
    WriteFile("lang/Shop.csv", "id,key,name,name_cn,note\n"
                               ",,EN,ZH,nothing\n"
                               "1,sword,Sword,剑,n\n"
                               "2,,Shield,盾,n\n"
                               ",bow,Bow,弓,n\n"
                               "1,dup,Again,再,n\n");
    // The second file does not exist, and that must not keep the first from loading.
    WriteConfig(R"("langWordFile": "lang/Words", "textFiles": ["lang/Shop", "lang/Missing"])");
    I18N::OverrideLanguage("ZH");
    I18N& i18n = Service();
    EXPECT_EQ(i18n.GetValue("Shop", 1, "name_cn", "?"), "剑"); // the first row of id 1 stays
    EXPECT_EQ(i18n.GetValue("Shop", "sword", "name_cn", "?"), "剑");
    // This row repeats id 1 and loses there to sword, but its own key still leads to it.
    EXPECT_EQ(i18n.GetValue("Shop", "dup", "name_cn", "?"), "再");
    EXPECT_EQ(i18n.GetValue("Shop", 2, "name_cn", "?"), "盾");
    EXPECT_EQ(i18n.GetValue("Shop", "bow", "name", "?"), "Bow"); // the EN column, by fallback
    EXPECT_EQ(i18n.GetValue("Shop", 3, "name_cn", "?"), "?");
    EXPECT_EQ(i18n.GetValue("Shop", 1, "note", "?"), "?"); // row 1 names no language there
    EXPECT_EQ(i18n.GetValue("Shop", 1, "id", "?"), "?");
    EXPECT_TRUE(i18n.HasKey("Shop.1.name_cn"));
    // The name column belongs to EN, and HasKey does not fall back from ZH.
    EXPECT_FALSE(i18n.HasKey("Shop.1.name"));
}

TEST_F(I18NTest, CustomFontsFollowTheLanguage) {
    // The language of an entry may be a name or a number; 8 is JP here. Of the two entries for ZH
    // the first one is used.
    WriteConfig(R"("langWordFile": "lang/Words",
                   "customFonts": [{"lang": "ZH", "font": "fonts/a.ttf", "lineSpacing": 1.5,
                                    "alignment": "MiddleCenter", "fontStyle": "Bold"},
                                   {"lang": "ZH", "font": "fonts/second.ttf"},
                                   {"lang": 8, "font": "fonts/jp.ttf"}])");
    std::vector<std::string> fonts;
    // The event passes a null pointer when the language has no font of its own, recorded here as
    // "none".
    auto token = I18N::OnFontChanged().Add(
        [&](const I18NFonts* font) { fonts.push_back(font ? font->font : "none"); });
    I18N::OverrideLanguage("ZH");
    I18N& i18n = Service();
    ASSERT_TRUE(i18n.useCustomFonts());
    ASSERT_NE(i18n.customFont(), nullptr);
    EXPECT_FLOAT_EQ(i18n.customFont()->lineSpacing, 1.5f);
    EXPECT_EQ(i18n.customFont()->alignment, Engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(i18n.customFont()->fontStyle, Engine::FontStyle::Bold);
    // English has no entry, so the custom font is dropped and listeners hear of it, which lets
    // them return to their own font.
    i18n.setLanguage(LanguageCode::EN);
    EXPECT_EQ(i18n.customFont(), nullptr);
    i18n.setLanguage(LanguageCode::JP);
    I18N::OnFontChanged().Remove(token);
    EXPECT_EQ(fonts, (std::vector<std::string>{"fonts/a.ttf", "none", "fonts/jp.ttf"}));
}

TEST_F(I18NTest, NoFontEventWithoutCustomFonts) {
    int fontEvents = 0;
    auto token = I18N::OnFontChanged().Add([&](const I18NFonts*) { ++fontEvents; });
    // Without customFonts in the settings a change of language stays silent on the font event.
    Service().setLanguage(LanguageCode::ZH);
    I18N::OnFontChanged().Remove(token);
    EXPECT_EQ(fontEvents, 0);
    EXPECT_FALSE(Service().useCustomFonts());
    EXPECT_EQ(Service().customFont(), nullptr);
}

TEST_F(I18NTest, MissingSettingsLeaveOnlyDefaults) {
    std::filesystem::remove(dir() / "config/I18nConfig.json");
    // Deleting the file is not enough: settings that were loaded before could still be served from
    // memory.
    Engine::Resources::UnloadAll();
    I18N& i18n = Service();
    EXPECT_EQ(i18n.gameLang(), LanguageCode::EN);
    EXPECT_EQ(i18n.GetValue("hello", "def"), "def");
    // The language settled on is stored even when there are no settings to read.
    EXPECT_EQ(PlayerPrefs::GetString(I18N::GAME_LANG), "EN");
}

TEST_F(I18NTest, TheServiceLivesOnOneObjectThatSurvivesSceneLoads) {
    I18N& first = Service();
    EXPECT_EQ(&first, &Service());
    EXPECT_EQ(first.gameObject().name(), "[I18N]");
    // Objects in the persistent scene are not unloaded with the others, so the service and its
    // texts stay through a scene change.
    EXPECT_EQ(first.gameObject().scene(), &runtime().scenes().PersistentScene());
}

TEST(DeviceLanguageText, MapsTheDeviceLanguages) {
    using Engine::SystemLanguage;
    struct Case {
        SystemLanguage device;
        const char* text;
    };
    // Chinese without a script and Korean both give EN, in line with the locales "zh" and "ko_KR"
    // above. The two Chinese scripts are kept apart as ZH and TW.
    for (auto c : {Case{SystemLanguage::Arabic, "AR"}, Case{SystemLanguage::French, "FR"},
                   Case{SystemLanguage::German, "DE"}, Case{SystemLanguage::Indonesian, "ID"},
                   Case{SystemLanguage::Japanese, "JP"}, Case{SystemLanguage::Portuguese, "PT"},
                   Case{SystemLanguage::Russian, "RU"}, Case{SystemLanguage::Spanish, "ES"},
                   Case{SystemLanguage::Thai, "TH"}, Case{SystemLanguage::ChineseSimplified, "ZH"},
                   Case{SystemLanguage::ChineseTraditional, "TW"}, Case{SystemLanguage::Chinese, "EN"},
                   Case{SystemLanguage::Korean, "EN"}, Case{SystemLanguage::Dutch, "EN"},
                   Case{SystemLanguage::Unknown, "EN"}})
        EXPECT_EQ(NoxUtils::I18n::DeviceLanguageText(c.device), c.text)
            << Engine::SystemLanguageName(c.device);
}

TEST(LanguageCodeNames, ExactAndCaseBlindLookups) {
    using namespace NoxUtils::I18n;
    LanguageCode code;
    EXPECT_TRUE(TryParseLanguage("TW", code));
    EXPECT_EQ(code, LanguageCode::TW);
    // The exact lookup refuses lower case, and the case-blind one below accepts it.
    EXPECT_FALSE(TryParseLanguage("tw", code));
    EXPECT_TRUE(TryParseLanguageIgnoreCase("ar", code));
    EXPECT_EQ(code, LanguageCode::AR);
    EXPECT_FALSE(TryParseLanguageIgnoreCase("", code));
    EXPECT_EQ(LanguageName(LanguageCode::KO), "KO");
    // A value outside the enum gives its number as text, the same form in which 42 was stored
    // above.
    EXPECT_EQ(LanguageName(static_cast<LanguageCode>(-3)), "-3");
    EXPECT_EQ(AllLanguageCodes().size(), 13u);
}

/*
 * Checks the shipped Chinese and English tables and settings through the same service the game
 * code calls. The key list below gives an argument count for each key. That count becomes a set of
 * expected placeholder numbers, which is compared with the numbers parsed out of the text, and the
 * text then goes through the real formatter. Lookups take no language, so a test switches the
 * service to a language before it reads texts in it.
 */
#include <set>

#include "tests/framework/i18n/I18nFixture.h"

#include "framework/i18n/Format.h"

using namespace NoxUtils::I18n;

namespace {

// The shipped settings and tables, as the game loads them.
class ShippedLanguageTablesTest : public I18nTesting::I18nFixture {
protected:
    void SetUp() override {
        // The base must run first, since it points the resource roots at the empty scratch folder.
        // Resetting the roots after it brings the shipped files back, and does so before a test
        // first calls Service().
        I18nFixture::SetUp();
        Engine::Resources::ResetRoots();
    }
};

// The argument numbers a text uses ({0}, {1,4}, {1:F2} …), braces escaped as {{ }} skipped.
std::set<int> Placeholders(const std::string& text) {
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // A doubled brace is literal text. Stepping over the second one keeps "{{0}}" from being
        // read as argument 0.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        int n = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
        // At least one digit is needed, or "{}" would count as argument 0. The set folds repeats,
        // so "{0} of {1,4}, {0}" gives 0 and 1.
        if (j > i + 1) found.insert(n);
    }
    return found;
}

// Every key the game asks for, with the number of arguments its screen formats it with.
struct GameKey {
    const char* key;
    // Arguments count from 0, so 2 here means that the text must use exactly {0} and {1}.
    int args;
};
const GameKey kGameKeys[] = {
    {"guide_tips01", 0},
    {"guide_tips02", 0},
    {"put_area_destroy_tips", 0},
    {"cannot_put_block_tips", 0},
    {"place_tips", 1},
    {"receive_already", 0},
    {"day_insufficient", 0},
    {"day", 1},
    {"task_des0", 1},
    {"task_des1", 1},
    {"task_des2", 1},
    {"task_des3", 1},
    {"task_des4", 1},
    {"task_not_finish", 0},
    {"receive_succeed", 0},
    {"diamond_change_tips01", 1},
    {"open_rb_tips01", 0},
    {"give_use_tips01", 0},
    {"give_use_tips02", 0},
    {"give_use_tips03", 0},
    {"rank_num_tips02", 0},
    {"rank_num_tips03", 1},
    {"rank_num_tips04", 1},
    {"rank_num_tips05", 1},
    {"rank_num_tips07", 1},
    {"rank_num_tips08", 1},
    {"rank_num_tips09", 1},
    {"rank_num_tips10", 0},
    {"rank_num_tips11", 0},
    {"not_rotate_block_tips", 0},
    {"go_game_num", 2},
    {"gem_getNum_tips", 1},
};

} // namespace

TEST_F(ShippedLanguageTablesTest, ChineseAndEnglishHoldTheSameKeysWithTexts) {
    I18N& i18n = Service();
    const auto zh = i18n.Keys(LanguageCode::ZH);
    const auto en = i18n.Keys(LanguageCode::EN);
    // Two empty lists would compare equal, so the comparison below means something only once this
    // holds.
    ASSERT_FALSE(zh.empty());
    EXPECT_EQ(zh, en) << "a key is missing in one of the languages";
    for (LanguageCode lang : {LanguageCode::ZH, LanguageCode::EN}) {
        i18n.setLanguage(lang);
        for (const auto& key : i18n.Keys(lang)) {
            EXPECT_TRUE(i18n.HasKey(key)) << LanguageName(lang) << " " << key;
            EXPECT_FALSE(i18n.GetValue(key).empty()) << "no " << LanguageName(lang) << " text for " << key;
        }
    }
}

TEST_F(ShippedLanguageTablesTest, EveryGameKeyHasItsPlaceholdersInBothLanguages) {
    I18N& i18n = Service();
    for (LanguageCode lang : {LanguageCode::ZH, LanguageCode::EN}) {
        i18n.setLanguage(lang);
        for (const auto& k : kGameKeys) {
            ASSERT_TRUE(i18n.HasKey(k.key)) << LanguageName(lang) << " lacks " << k.key;
            const std::string text = i18n.GetValue(k.key);
            std::set<int> expected;
            std::vector<std::string> args;
            for (int n = 0; n < k.args; ++n) {
                expected.insert(n);
                args.push_back("<" + std::to_string(n) + ">");
            }
            // Comparing whole sets catches a placeholder that a translation dropped as well as one
            // with no argument to fill it.
            EXPECT_EQ(Placeholders(text), expected) << LanguageName(lang) << " " << k.key << ": " << text;
            std::string out, error;
            // Placeholders stops after the digits, so the rest of each item, such as its suffix
            // and closing brace, is left for the formatter to judge.
            EXPECT_TRUE(TryFormat(text, args, out, error))
                << LanguageName(lang) << " " << k.key << ": " << error;
        }
    }
}

TEST_F(ShippedLanguageTablesTest, SettingsLoadBothLanguagesAndTheCommandLinePicksOne) {
    // The override is set before the service starts. The fixture's device language is English, so
    // it cannot be the source of the Chinese seen below.
    ASSERT_TRUE(I18N::OverrideLanguage("zh"));
    I18N& i18n = Service();
    ASSERT_NE(I18N::config(), nullptr);
    EXPECT_EQ(I18N::config()->defaultLang, LanguageCode::ZH);
    EXPECT_TRUE(I18N::config()->langSave);
    const auto& langs = i18n.availableLangs();
    EXPECT_NE(std::find(langs.begin(), langs.end(), LanguageCode::ZH), langs.end());
    EXPECT_NE(std::find(langs.begin(), langs.end(), LanguageCode::EN), langs.end());

    EXPECT_EQ(i18n.gameLang(), LanguageCode::ZH);
    EXPECT_EQ(i18n.GetValue("day", {"3"}, ""), "第3天");
    // This time the service is already running, and the reference held above answers in English
    // without a restart.
    ASSERT_TRUE(I18N::OverrideLanguage("en"));
    EXPECT_EQ(i18n.GetValue("day", {"3"}, ""), "Day 3");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(I18N::GAME_LANG), "EN");
}

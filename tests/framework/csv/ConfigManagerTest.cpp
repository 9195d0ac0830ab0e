/*
 * Tests how the configuration manager turns the root JSON's list of asset paths into registered
 * CSV tables, and how it looks up a text by key and language. The tests write their own files
 * through the fixture, except the last, which reads the shipped ones.
 */
#include "tests/framework/i18n/I18nFixture.h"

#include "framework/ConfigManager.h"

using NoxUtils::EasyCSV::CsvHelper;

namespace {

class ConfigManagerTest : public I18nTesting::I18nFixture {};

} // namespace

TEST_F(ConfigManagerTest, InitRegistersTheListedTablesOnce) {
    // The list holds a path without a file and an entry that is not a string; neither may stop the
    // path after them.
    WriteFile("CSVRoot/CSVRoot.json",
              R"({"textAssets": ["tables/Levels", "tables/Missing", 7, "tables/Kept"]})");
    WriteFile("tables/Levels.csv", "level,target\n1,100\n2,200\n");
    WriteFile("tables/Kept.csv", "id,v\nx,from file\n");
    CsvHelper::Create("Kept", "id,v\nx,registered before\n", true, true);

    ConfigManager::Instance().Init();
    ASSERT_TRUE(CsvHelper::Contains("Levels"));
    EXPECT_EQ(CsvHelper::Get("Levels")->Read("2", "target"), "200"); // names and ids resolved
    EXPECT_FALSE(CsvHelper::Contains("Missing"));
    EXPECT_EQ(CsvHelper::Get("Kept")->Read("x", "v"), "registered before");

    // The file now says 999, so reading 100 below proves that the table was not loaded again.
    WriteFile("tables/Levels.csv", "level,target\n1,999\n");
    ConfigManager::Instance().Init(); // a second run keeps what is registered
    EXPECT_EQ(CsvHelper::Get("Levels")->Read("1", "target"), "100");
}

TEST_F(ConfigManagerTest, WithoutTheRootAssetThereAreNoTables) {
    ConfigManager::Instance().Init();
    EXPECT_FALSE(CsvHelper::Contains("Levels"));
    EXPECT_FALSE(CSVRoot::Load().has_value());
}

TEST_F(ConfigManagerTest, GetKeyIsTheTextOfTheCurrentLanguage) {
    // The en_only row has no ZH cell, so its lookup falls back to the English text.
    WriteFile("lang/Words.csv", "key,EN,ZH\n\nplay,Play,开始\nen_only,English\n");
    WriteConfig(R"("langWordFile": "lang/Words")");
    NoxUtils::I18n::I18N::OverrideLanguage("zh");
    EXPECT_EQ(ConfigManager::Instance().GetKey("play"), "开始");
    EXPECT_EQ(ConfigManager::Instance().GetKey("en_only"), "English");
    EXPECT_EQ(ConfigManager::Instance().GetKey("nothing"), "");
}

TEST_F(ConfigManagerTest, ShippedRootRegistersTheLanguageTable) {
    // The roots are reset before Init, because Init is what reads the root asset.
    Engine::Resources::ResetRoots();
    ConfigManager::Instance().Init();
    ASSERT_TRUE(CsvHelper::Contains("LangWords"));
    // Row 0 is the header, so reading a column there gives its own name.
    EXPECT_EQ(CsvHelper::Get("LangWords")->Read(0, "ZH"), "ZH");
    EXPECT_FALSE(CsvHelper::Get("LangWords")->Read("day", "EN").empty());
}

/*
 * Covers how game data is stored and brought back: whole objects as JSON in the preference store,
 * grids as separated text, dictionaries as paired lists, and models in a static registry. The save
 * tests write through SaveManager to a scratch folder and reopen it, so loading works on persisted
 * values. The time test swaps in a manual clock and removes it at the end.
 */
#include "framework/persistence/SaveManager.h"
#include "engine/platform/Clock.h"
#include "framework/persistence/ModelDataManager.h"
#include "framework/persistence/SerializableDictionary.h"
#include "framework/persistence/SerializeTool.h"
#include "framework/persistence/TimeStamp.h"
#include "tests/framework/FrameworkLog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Game {
// The macro lists the fields that go to JSON, so a new field must be added there to be saved. A
// field absent from the JSON takes its value from a default-constructed Profile.
struct Profile {
    std::string name = "nobody";
    int level = 1;
    float volume = 0.5f;
    std::vector<int> items;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Profile, name, level, volume, items)
};
// Shares level and name with Profile, but in another order and with an extra field, so copying has
// to match fields by name.
struct Summary {
    int level = 0;
    std::string name;
    bool vip = false;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Summary, level, name, vip)
};
} // namespace Game

namespace {

using NoxUtils::SaveManager;

// A preference store in a scratch folder, reopened as a restart would.
struct Store {
    // The running test's name is part of the path, which keeps the stores of different tests
    // apart.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("wt21_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Store() {
        // Removes what an aborted run may have left, since old saves would break the checks that a
        // key is absent.
        std::filesystem::remove_all(dir);
        Engine::PlayerPrefs::Open(dir);
    }
    ~Store() {
        // The store is closed before its folder is deleted.
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    void Restart() {
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(dir);
    }
};

TEST(SaveManager, ObjectsRoundTripThroughTheStoreUnderKeyAndTypeName) {
    Store store;
    auto& sm = SaveManager::Instance();
    // Each field differs from its default, so a load that changed nothing would fail the checks
    // below.
    Game::Profile p{"Ann", 7, 0.25f, {3, 1, 2}};
    EXPECT_FALSE(sm.HasSave<Game::Profile>("slot1"));
    sm.Save("slot1", p);
    EXPECT_TRUE(sm.HasSave<Game::Profile>("slot1"));
    EXPECT_FALSE(sm.HasSave<Game::Summary>("slot1"));
    // The stored key is the given key followed by the type name with a dot. Renaming the type or
    // its namespace would therefore cut players off from existing saves.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("slot1Game.Profile"));
    store.Restart();

    Game::Profile loaded;
    ASSERT_TRUE(sm.Load("slot1", loaded));
    EXPECT_EQ(loaded.name, "Ann");
    EXPECT_EQ(loaded.level, 7);
    EXPECT_FLOAT_EQ(loaded.volume, 0.25f);
    EXPECT_EQ(loaded.items, (std::vector<int>{3, 1, 2}));

    sm.DeleteAll();
    EXPECT_FALSE(sm.HasSave<Game::Profile>("slot1"));
}

TEST(SaveManager, ANeverSavedKeyOrACorruptValueLeavesTheObjectAndWarns) {
    Store store;
    auto& sm = SaveManager::Instance();
    Game::Profile mine{"Bea", 3, 1, {9}};
    EXPECT_FALSE(sm.Load("never", mine));
    EXPECT_EQ(mine.name, "Bea");

    FrameworkTest::LogCapture log;
    // The bad values are cut-off JSON, an array, a bare number, and an object whose level has the
    // wrong type. The last one parses, so loading must not touch the caller's object until every
    // field has been read.
    for (const char* corrupt : {"{\"name\": \"X\", \"level\": ", "[1, 2]", "42", "{\"level\": \"high\"}"}) {
        Engine::PlayerPrefs::SetString("slotGame.Profile", corrupt);
        EXPECT_FALSE(sm.Load("slot", mine)) << corrupt;
        EXPECT_EQ(mine.name, "Bea") << corrupt;
        EXPECT_EQ(mine.level, 3) << corrupt;
    }
    EXPECT_EQ(log.Count("warning", "slotGame.Profile"), 4);
    // An older object without some fields reads them as defaults.
    Engine::PlayerPrefs::SetString("slotGame.Profile", "{\"name\": \"Old\"}");
    EXPECT_TRUE(sm.Load("slot", mine));
    EXPECT_EQ(mine.name, "Old");
    // The missing level becomes Profile's default of 1, not the 3 that the object held before.
    EXPECT_EQ(mine.level, 1);
    // The text is logged for corrupt values as well: four of them and the good one make five.
    EXPECT_EQ(log.Count("info", "LOAD JSON:slotGame.Profile:"), 5);
}

TEST(SerializeTool, TwoDimensionalArraysToTextAndBack) {
    using NoxUtils::SerializeTool;
    std::vector<std::vector<int>> grid{{1, 2}, {3, 4}};
    std::string text = SerializeTool::Save2DToString<int>(grid, nullptr, ',', ';');
    EXPECT_EQ(text, "1,2;3,4");
    EXPECT_EQ(SerializeTool::Load2DFromString<int>(text, nullptr, ',', ';'), grid);
    // The converter runs on each cell, so "3" becomes 6.
    auto doubled = SerializeTool::Load2DFromString<int>(
        text, [](const std::string& s) { return 2 * std::stoi(s); }, ',', ';');
    EXPECT_EQ(doubled, (std::vector<std::vector<int>>{{2, 4}, {6, 8}}));
    std::vector<std::vector<float>> f{{0.5f, 1.5e7f}};
    // Large floats use an exponent with a sign and at least two digits, which is part of the saved
    // text format.
    EXPECT_EQ(SerializeTool::Save2DToString<float>(f, nullptr, ' ', '|'), "0.5 1.5E+07");
    EXPECT_EQ(SerializeTool::Save2DToString<int>(
                  grid, [](const int& v) { return std::string(v, '*'); }, '.', '/'),
              "*.**/***.****");
    // A piece that does not read gives the default.
    EXPECT_EQ(SerializeTool::Load2DFromString<int>("1,x;", nullptr, ',', ';'),
              (std::vector<std::vector<int>>{{1, 0}, {0}}));
}

TEST(SerializeTool, CopiesSameNamedFieldsOfTheSameKind) {
    using NoxUtils::SerializeTool;
    Game::Profile from{"Cy", 12, 0.1f, {}};
    Game::Summary to{0, "old", true};
    SerializeTool::CopyObjectFields(&from, &to);
    EXPECT_EQ(to.level, 12);
    EXPECT_EQ(to.name, "Cy");
    EXPECT_TRUE(to.vip); // Profile has no vip
    // A null source is accepted. The types are spelled out because nullptr gives the compiler
    // nothing to deduce them from.
    SerializeTool::CopyObjectFields<Game::Profile, Game::Summary>(nullptr, &to);
    auto clone = SerializeTool::CloneObject<Game::Profile, Game::Summary>(from);
    EXPECT_EQ(clone.level, 12);
    // A clone starts from a fresh Summary, so vip has its default here, unlike the copy above that
    // kept true.
    EXPECT_FALSE(clone.vip);
}

struct ShopModel : NoxUtils::IModelData {
    int inits = 0;
    void Init() override { ++inits; }
};
struct BagModel : NoxUtils::IModelData {
    void Init() override {}
};

TEST(ModelDataManager, ModelsByKeyDefaultingToTheTypeName) {
    using M = NoxUtils::ModelDataManager;
    // The registry is static and outlives a test, so it is emptied before anything is counted.
    M::DeleteAllModel();
    FrameworkTest::LogCapture log;
    auto first = M::GetModel<ShopModel>();
    auto second = M::GetModel<ShopModel>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(log.Count("info", "自动加入 Model"), 1);
    EXPECT_EQ(M::uiModels().count(NoxUtils::FullTypeName<ShopModel>()), 1u);

    auto mine = std::make_shared<ShopModel>();
    M::AddModel<ShopModel>("", mine);
    EXPECT_EQ(log.Count("warning", "Model 已存在:"), 1);
    // The default key is already taken, so adding warns and the earlier model stays in place.
    EXPECT_NE(M::GetModel<ShopModel>(), mine);
    M::AddModel<ShopModel>("second shop", mine);
    M::AddModel<BagModel>();
    EXPECT_EQ(M::GetModel<ShopModel>("second shop"), mine);
    EXPECT_EQ(M::GetModel<BagModel>("second shop"), nullptr); // another type under that key
    EXPECT_EQ(log.Count("error"), 1);

    M::DeleteAllModel<ShopModel>();
    // Both ShopModel entries go, the one under the type name and the one under its own key; the
    // BagModel stays.
    EXPECT_EQ(log.Count("info", "移除 Model:"), 2);
    EXPECT_EQ(M::uiModels().size(), 1u);
    M::DeleteModel<BagModel>();
    EXPECT_TRUE(M::uiModels().empty());
}

TEST(SerializableDictionary, StoresItsPairsAsTwoListsInOrder) {
    NoxUtils::SerializableDictionary<std::string, int> d;
    d["b"] = 2;
    d["a"] = 1;
    d["b"] = 3;
    nlohmann::json j = d;
    // Setting "b" again changes its value but not its place, and "b" stays ahead of "a" where a
    // sorted map would swap them.
    EXPECT_EQ(j.dump(), R"({"keys":["b","a"],"values":[3,1]})");
    auto back = j.get<NoxUtils::SerializableDictionary<std::string, int>>();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(*back.Find("b"), 3);
    EXPECT_EQ(back.begin()->first, "b");

    NoxUtils::SerializableDictionary<std::string, int> uneven;
    uneven.keys = {"x", "y", "x"};
    uneven.values = {1, 2};
    // The lists were filled directly, so this call has to build the entries from them. The third
    // key repeats "x" and has no value beside it, so "x" must stay 1.
    uneven.OnAfterDeserialize();
    EXPECT_EQ(uneven.size(), 2u);
    EXPECT_EQ(uneven.ToDictionary(), (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
}

TEST(TimeStamp, CountsLocalCalendarMillisecondsAndWholeDays) {
    using NoxUtils::TimeStamp;
    auto clock = std::make_shared<Engine::ManualClock>(0, 8 * 3600); // UTC+8
    Engine::Clock::SetCurrent(clock);
    // In UTC this moment is still 22:00 on 1 January, so a day count based on UTC would give 0
    // instead of 1.
    clock->SetLocal(1970, 1, 2, 6, 0, 0);
    EXPECT_EQ(TimeStamp::Now(), TimeStamp::MillisecondPerDay + 6 * TimeStamp::MillisecondPerHour);
    EXPECT_EQ(TimeStamp::Days(), 1);
    std::int64_t then = SaveManager::GetTimeStamp();
    clock->Advance(90);
    // The clock advances in seconds while the stamps are in milliseconds: 90 becomes 90,000.
    EXPECT_EQ(TimeStamp::GetTimeStampOffsetNow(then), 90'000);
    EXPECT_EQ(SaveManager::GetTimeStampOffsetNow(then), 90'000);
    // One day plus 61.5 seconds is 2 January, 00:01:01, with the half second left over.
    Engine::DateTime dt = TimeStamp::GetDateTime(TimeStamp::MillisecondPerDay + 61'500);
    EXPECT_EQ(dt.day, 2);
    EXPECT_EQ(dt.minute, 1);
    EXPECT_EQ(dt.second, 1);
    EXPECT_EQ(TimeStamp::GetTimeSpan(1500).count(), 1500);
    // Takes the manual clock out again so that later tests do not run on it.
    Engine::Clock::SetCurrent(nullptr);
}

} // namespace

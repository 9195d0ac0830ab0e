/*
 * Checks the static PlayerPrefs calls, which go to one current store for the whole process, and
 * the bool and int array helpers built on them. Open points that store at prefs.json in a
 * directory, and Close saves it and goes back to an in-memory store. Because this state is shared,
 * the fixture resets it around each test that uses it. The data directory test touches only
 * environment variables.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PlayerPrefsX.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/EnvVar.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;
using Engine::PlayerPrefs;
using Engine::PlayerPrefsX;

// The process id and a counter keep parallel runs and several directories in one test apart. The
// directory is not created here, so Open has to make it.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("plintor-playerprefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

using TestSupport::EnvVar;

// Every test starts and ends with no file open and an empty in-memory store.
class PlayerPrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Close comes first: DeleteAll acts on the current store, so with a file still open it
        // would empty that file's values instead of the in-memory ones.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
    }
};

using PlayerPrefsFacade = PlayerPrefsFixture;
using PlayerPrefsXHelper = PlayerPrefsFixture;

TEST_F(PlayerPrefsFacade, WithoutAnOpenFileAnInMemoryStoreAnswers) {
    ASSERT_NE(PlayerPrefs::Current(), nullptr);
    EXPECT_TRUE(PlayerPrefs::Current()->File().empty());
    PlayerPrefs::SetInt("a", 3);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

TEST_F(PlayerPrefsFacade, OpenUsesPrefsJsonInTheDataDirAndCloseSavesIt) {
    ScratchDir dir;
    PlayerPrefs::Open(dir.path / "nested");
    EXPECT_EQ(PlayerPrefs::Current()->File(), dir.path / "nested" / "prefs.json");
    PlayerPrefs::SetString("name", "玩家");
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::Close(); // no explicit save
    EXPECT_FALSE(PlayerPrefs::HasKey("name")) << "after Close the in-memory store answers";

    // Reopening shows that Close wrote the values; the in-memory store had already lost sight of
    // them.
    PlayerPrefs::Open(dir.path / "nested");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "玩家");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
}

TEST_F(PlayerPrefsFacade, OpeningAnotherDirectorySavesTheFirst) {
    ScratchDir first, second;
    PlayerPrefs::Open(first.path);
    PlayerPrefs::SetInt("level", 9);
    PlayerPrefs::Open(second.path);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    // Reads the first file through a store of its own, since the static calls now answer from the
    // second directory.
    EXPECT_EQ(Engine::PrefStore(first.path / "prefs.json").GetInt("level"), 9);
}

// An XDG_DATA_HOME that is empty, unset or relative is passed over, and the path is built from
// HOME instead.
TEST(PlayerPrefsDataDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    for (auto c : {Case{"/data/xdg", "/home/u", "/data/xdg/plintor"},
                   Case{"", "/home/u", "/home/u/.local/share/plintor"},
                   Case{nullptr, "/home/u", "/home/u/.local/share/plintor"},
                   Case{"relative/dir", "/home/u", "/home/u/.local/share/plintor"}}) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(Engine::DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(PlayerPrefsXHelper, BoolsAreStoredAsZeroOrOne) {
    EXPECT_TRUE(PlayerPrefsX::GetBool("IsFirstGame", true));
    EXPECT_FALSE(PlayerPrefsX::GetBool("IsFirstGame"));
    PlayerPrefsX::SetBool("IsFirstGame", true);
    EXPECT_TRUE(PlayerPrefsX::GetBool("IsFirstGame", false));
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstGame"), 1);
    PlayerPrefsX::SetBool("IsFirstGame", false);
    EXPECT_FALSE(PlayerPrefsX::GetBool("IsFirstGame", true));
    EXPECT_EQ(PlayerPrefs::GetInt("IsFirstGame", -1), 0);

    // A bool is kept as an int, so a string under the key, even "true", counts as missing and
    // gives the caller's default.
    PlayerPrefs::SetString("wrong", "true");
    EXPECT_TRUE(PlayerPrefsX::GetBool("wrong", true));
    EXPECT_FALSE(PlayerPrefsX::GetBool("wrong", false));
}

TEST_F(PlayerPrefsXHelper, IntArraysRoundTripThroughTheFile) {
    // The cases cover the empty array and both ends of the int range, where a careless parse would
    // overflow.
    const std::vector<std::vector<int>> cases = {{}, {0}, {1, 0, 1, 1, 0, 0}, {-5, INT_MIN, INT_MAX}};
    ScratchDir dir;
    PlayerPrefs::Open(dir.path);
    for (std::size_t i = 0; i < cases.size(); ++i)
        PlayerPrefsX::SetIntArray("arr" + std::to_string(i), cases[i]);
    EXPECT_EQ(PlayerPrefs::GetString("arr2"), "[1,0,1,1,0,0]");
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.path);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(PlayerPrefsX::GetIntArray("arr" + std::to_string(i)), cases[i]) << i;
        // The default value and length must not replace or pad a stored array; the empty one has
        // to come back empty, not as {9, 9}.
        EXPECT_EQ(PlayerPrefsX::GetIntArray("arr" + std::to_string(i), 9, 2), cases[i]) << i;
    }
}

// Each key holds something other than a whole JSON array of ints: bare commas, a mixed or
// fractional element, an object, a number above INT_MAX, a cut-off text, or another stored type.
// One bad element discards the whole array.
TEST_F(PlayerPrefsXHelper, MissingOrMalformedArraysGiveTheDefault) {
    PlayerPrefs::SetString("commas", "1,2,3");
    PlayerPrefs::SetString("text", "[1,\"a\"]");
    PlayerPrefs::SetString("fraction", "[1.5]");
    PlayerPrefs::SetString("object", "{}");
    PlayerPrefs::SetString("too_big", "[9999999999]");
    PlayerPrefs::SetString("cut", "[1,2");
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.f);
    for (const char* key :
         {"missing", "commas", "text", "fraction", "object", "too_big", "cut", "int", "float"}) {
        EXPECT_EQ(PlayerPrefsX::GetIntArray(key), std::vector<int>{}) << key;
        EXPECT_EQ(PlayerPrefsX::GetIntArray(key, 7, 3), (std::vector<int>{7, 7, 7})) << key;
    }
    // A default length of zero or less gives an empty array; a negative one must not turn into a
    // huge unsigned size.
    EXPECT_EQ(PlayerPrefsX::GetIntArray("missing", 7, 0), std::vector<int>{});
    EXPECT_EQ(PlayerPrefsX::GetIntArray("missing", 7, -2), std::vector<int>{});
}

} // namespace

/*
 * Checks which folder DataFolder::Default returns: first from the environment, then from a
 * provider that overrides the lookup. Both the environment and the provider are process-wide, so
 * each test has to leave them as it found them.
 */
#include "engine/platform/DataFolder.h"

#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

#include "tests/support/EnvVar.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;

using TestSupport::EnvVar;

// The folder of existing players stays where it was: $XDG_DATA_HOME/plintor when absolute,
// else the per-user folder SDL names, which on Linux is ~/.local/share/plintor.
TEST(DataFolder, IsWhereThePlayersProgressHasAlwaysBeen) {
    // The process id keeps test programs running at the same time out of each other's scratch
    // home.
    const fs::path home = fs::temp_directory_path() / ("plintor-home-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    struct Case {
        const char* xdg;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so three of the four cases end in the
    // home folder.
    for (const Case& c :
         {Case{"/data/xdg", "/data/xdg/plintor"}, Case{nullptr, home / ".local/share/plintor"},
          Case{"", home / ".local/share/plintor"}, Case{"relative/dir", home / ".local/share/plintor"}}) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar homeVar("HOME", home.c_str());
        EXPECT_EQ(DataFolder::Default(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_EQ(DataFolder::Default(), Engine::DefaultDataDir()) << (c.xdg ? c.xdg : "(unset)");
    }
    fs::remove_all(home);
}

TEST(DataFolder, ABackendsOwnFolderReplacesTheLookupUntilCleared) {
    DataFolder::SetProvider([] { return fs::path("/persistent/plintor"); });
    EXPECT_EQ(DataFolder::Default(), fs::path("/persistent/plintor"));
    // An empty function removes the provider; left in place, it would answer for later tests in
    // this process too.
    DataFolder::SetProvider({});
    EXPECT_NE(DataFolder::Default(), fs::path("/persistent/plintor"));
}

} // namespace

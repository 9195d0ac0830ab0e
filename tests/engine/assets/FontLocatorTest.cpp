#include "engine/assets/FontLocator.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using namespace Engine;

namespace {

// Sets PLINTOR_FONT for one test and puts the old value back afterwards.
class FontEnv {
public:
    explicit FontEnv(const char* value) {
        if (const char* old = std::getenv("PLINTOR_FONT")) m_Old = old;
        if (value)
            ::setenv("PLINTOR_FONT", value, 1);
        else
            ::unsetenv("PLINTOR_FONT");
    }
    ~FontEnv() {
        if (m_Old)
            ::setenv("PLINTOR_FONT", m_Old->c_str(), 1);
        else
            ::unsetenv("PLINTOR_FONT");
        FontLocator::SetOverride("");
    }

private:
    std::optional<std::string> m_Old;
};

TEST(FontLocator, OverrideThenEnvironmentThenTheShippedFont) {
    AssetTest::ScratchDir dir;
    const auto mine = dir.Write("mine.ttf", "font").string();
    const auto theirs = dir.Write("theirs.ttf", "font").string();
    const auto absent = (dir.path() / "absent.ttf").string();
    FontEnv env(theirs.c_str());

    FontLocator::SetOverride(mine);
    EXPECT_EQ(FontLocator::Find(), mine);
    EXPECT_EQ(FontLocator::Path(), mine);

    FontLocator::SetOverride(absent); // skipped with a warning
    {
        AssetTest::LogCapture log;
        EXPECT_EQ(FontLocator::Path(), theirs);
        EXPECT_EQ(log.Count("warning"), 1);
    }

    ::setenv("PLINTOR_FONT", absent.c_str(), 1);
    FontLocator::SetOverride("");
    std::string found = FontLocator::Find();
    EXPECT_NE(found, absent);
    EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
}

TEST(FontLocator, TheGameFontShipsWithItsAssetsAndItsLicence) {
    // Copied into the build's assets from the font the build depends on; nothing of the
    // system's is looked up at run time.
    FontEnv env(nullptr);
    const std::filesystem::path found = FontLocator::Find();
    EXPECT_EQ(found.filename(), "wqy-microhei.ttc");
    EXPECT_FALSE(found.string().starts_with("/usr/share/fonts")) << found;
    EXPECT_GT(std::filesystem::file_size(found), 1'000'000u);
    EXPECT_TRUE(std::filesystem::is_regular_file(found.parent_path() / "wqy-microhei-copyright.txt"));
}

} // namespace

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

TEST(FontLocator, OverrideThenEnvironmentThenSystem) {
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
    if (!found.empty()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
    }
}

TEST(FontLocator, TheGameFontIsInstalled) {
    // The font is one of the build's dependencies; everything that draws text needs it.
    FontEnv env(nullptr);
    EXPECT_EQ(FontLocator::Find(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

} // namespace

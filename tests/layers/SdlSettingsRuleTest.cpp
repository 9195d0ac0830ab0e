// SDL's settings are changed in one place only, the one that keeps changes away from threads
// that read them (engine/platform/SdlSettings.cpp).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Searches the raw text of the .cpp and .h files under the listed folders, so a match inside a
// comment or a string counts as well.
TEST(SdlSettingsRule, OnlySdlSettingsChangesSdlsSettings) {
    const fs::path root = PLINTOR_SOURCE_DIR;
    const fs::path allowed = root / "engine" / "platform" / "SdlSettings.cpp";
    std::vector<std::string> offenders;
    int scanned = 0;
    for (const char* folder : {"engine", "framework", "widgets", "behaviours", "model", "progress", "ranking",
                               "core", "screens", "shell", "content", "app", "bench", "tools"}) {
        // With the error_code overloads a folder that can't be opened sets ec and ends the loop
        // instead of throwing, and the scan goes on with the next folder.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::end(it);
             it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            ++scanned;
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            // The opening parenthesis belongs to the searched text: without it "SDL_SetHint" would
            // also match every SDL_SetHintWithPriority call.
            for (const char* call :
                 {"SDL_SetHint(", "SDL_SetHintWithPriority(", "SDL_ResetHint(", "SDL_ClearHints("})
                if (code.find(call) != std::string::npos && file != allowed)
                    offenders.push_back(fs::relative(file, root).string() + ": " + call);
        }
    }
    // A wrong root would leave offenders empty, so the count keeps the test from passing on no
    // files.
    EXPECT_GT(scanned, 100);
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders)
                                   << " (change SDL's settings with Engine::SdlSettings::Set)";
}

} // namespace

// The web library and the mixer library are opened by the game when they are first needed, not
// by the loader at start-up: the loader's own account (LD_DEBUG=files) of a real run says which
// libraries it mapped and why.
#include "PlintorProcess.h"
#include "tests/support/EnvVar.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using TestSupport::EnvVar;

namespace {

// The loader's lines about a library: "file=NAME [0];  needed by ..." when it comes with the
// program, "dynamically loaded by ..." when the program opens it.
std::vector<std::string> LoaderLines(const std::string& err, const std::string& library) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("file=" + library) != std::string::npos &&
            (line.find("needed by") != std::string::npos ||
             line.find("dynamically loaded") != std::string::npos))
            lines.push_back(line);
    return lines;
}

// What the game logged, without the loader's lines, for a failure's message.
std::string GameLog(const std::string& err) {
    std::string kept;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.find("file=") == std::string::npos && line.find(":\t") == std::string::npos)
            kept += line + "\n";
    return kept.size() > 3000 ? kept.substr(kept.size() - 3000) : kept;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

} // namespace

TEST(OnDemandLibraries, AHeadlessRunLoadsNeitherTheWebNorTheMixerLibrary) {
    ScratchDir dir;
    EnvVar debug("LD_DEBUG", "files");
    auto r = RunPlintor({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "4"}, 60);
    ASSERT_EQ(r.exitCode, 0) << GameLog(r.err);
    ASSERT_FALSE(LoaderLines(r.err, "libSDL2-2.0.so").empty()) << "the loader did not report";
    for (const char* library : {"libcurl", "libSDL2_mixer"})
        EXPECT_EQ(Joined(LoaderLines(r.err, library)), "") << library;
}

// A window (on SDL's dummy drivers) opens the mixer library once its first frame is shown, and
// plays sound through it.
TEST(OnDemandLibraries, AWindowOpensTheMixerLibraryWhenSoundStarts) {
    ScratchDir dir;
    EnvVar video("SDL_VIDEODRIVER", "dummy");
    EnvVar audio("SDL_AUDIODRIVER", "dummy");
    EnvVar debug("LD_DEBUG", "files");
    auto r =
        RunPlintor({"--renderer", "software", "--data-dir", (dir / "data").string(), "--frames", "20"}, 60);
    ASSERT_EQ(r.exitCode, 0) << GameLog(r.err);
    const auto mixer = LoaderLines(r.err, "libSDL2_mixer");
    ASSERT_FALSE(mixer.empty()) << "the mixer library was never opened";
    for (const std::string& line : mixer)
        EXPECT_EQ(line.find("needed by"), std::string::npos) << "loaded at start-up: " << line;
    const auto drawn = r.err.find("Window drawn by");
    const auto opened = r.err.find("file=libSDL2_mixer");
    const auto sound = r.err.find("Sound through libSDL2_mixer");
    ASSERT_NE(drawn, std::string::npos) << GameLog(r.err);
    ASSERT_NE(sound, std::string::npos) << "no sound";
    EXPECT_LT(drawn, opened) << "the mixer library came before the window";
    EXPECT_EQ(Joined(LoaderLines(r.err, "libcurl")), "") << "a start makes no web request";
    // The atlases' pages are read with libpng itself: a run that writes no picture never opens
    // the picture library (and the format libraries under it).
    EXPECT_EQ(Joined(LoaderLines(r.err, "libSDL2_image")), "");
}

// The picture and font libraries (and the trees under them) are opened by the game when it
// reads its first picture and lays out its first text, not by the loader at start-up; the frame
// still has its pictures and texts.
TEST(OnDemandLibraries, PicturesAndTextsComeFromLibrariesOpenedAfterTheStart) {
    ScratchDir dir;
    EnvVar debug("LD_DEBUG", "files");
    const std::string shot = (dir / "home.png").string();
    auto r = RunPlintor(
        {"--headless", "--data-dir", (dir / "data").string(), "--frames", "1", "--screenshot", shot}, 60);
    ASSERT_EQ(r.exitCode, 0) << GameLog(r.err);
    for (const char* library : {"libSDL2_image", "libSDL2_ttf"}) {
        const auto lines = LoaderLines(r.err, library);
        ASSERT_FALSE(lines.empty()) << library << " was never opened";
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("needed by"), std::string::npos) << "loaded at start-up: " << line;
    }
    EXPECT_EQ(r.err.find("No texts"), std::string::npos) << GameLog(r.err);
    EXPECT_EQ(r.err.find("No pictures"), std::string::npos) << GameLog(r.err);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

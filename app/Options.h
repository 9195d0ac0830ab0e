#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace App {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::filesystem::path dataDir; // empty: the default data directory
    std::optional<std::uint32_t> seed;
    std::string script; // a file, "-" for standard input, empty for none
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> botRuns;
    std::filesystem::path screenshot; // empty: none
    std::optional<std::string> kitCode;
    std::optional<std::string> now; // --now: the local time the game's calendar starts at, checked
    std::string lang;               // "zh", "en", or empty for the system's language
    std::string renderer = "gpu";   // the window's drawing device: "gpu" or "software"
    std::string scene;              // the scene to open instead of the game's first one (tools and tests)
    int width = 540;                // the window's or the offscreen frame's size in pixels
    int height = 960;
    std::filesystem::path record; // --record: where the run is recorded; empty for none
    std::filesystem::path replay; // --replay: the recording to play back; empty for none
    std::string deviceLang;       // not a flag: the device's language a recording keeps ("zh", "en")
    int replayFrames = 0;         // not a flag: the frames a replay steps in all, start-up included
};

// Reads the command line into `out`. Gives nothing when the program should go on, else the
// exit code: 0 after --help or --version (printed on stdout), 2 after a bad command line
// (the reason on stderr).
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& out);

} // namespace App

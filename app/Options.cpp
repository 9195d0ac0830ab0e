/*
 * Turns the command line into AppOptions with CLI11 and decides whether the program goes on. Some
 * options are bound straight to the fields of `out`; the others land in locals and are copied over
 * once the parse and the later checks have passed. A returned exit code means stop, and `out` may
 * then be partly filled.
 */
#include "app/Options.h"

#include "app/AutomationRunner.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "engine/platform/GameCalendar.h"

namespace App {

namespace {

// "-", or a file that exists and is not a directory.
CLI::Validator ScriptSource() {
    // For a CLI11 validator an empty string means accepted, and other text is the reason for
    // refusal.
    return CLI::Validator(
        [](std::string& source) -> std::string {
            if (source == "-") return {};
            std::error_code ec;
            // The error_code form does not throw; a path whose status cannot be read counts as not
            // existing, so it gets the "no file" answer.
            auto status = std::filesystem::status(source, ec);
            if (!std::filesystem::exists(status)) return "there is no file " + source;
            if (std::filesystem::is_directory(status)) return source + " is a directory, not a script";
            return {};
        },
        "FILE|-");
}

// Writes to stderr, which leaves stdout to the automation answers and the bot's summary.
int Refuse(const std::string& reason) {
    std::cerr << "plintor: " << reason << "\n"
              << "Run with --help for the options.\n";
    return 2;
}

} // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& out) {
    CLI::App cli{"Plintor: an 8x8 block-placement puzzle.", "plintor"};
    cli.set_version_flag("--version", PLINTOR_VERSION, "Print the version and exit");

    // These locals stand between the parser and the fields that need a conversion or are optional.
    // Their starting values do not reach the optional fields, which stay unset unless the option
    // itself was given.
    std::string dataDir, screenshot, record, replay;
    std::int64_t seed = 0;
    int frames = 0, botRuns = 0;
    double seconds = 0;
    std::string kitCode, now;

    cli.add_flag("--headless", out.headless, "No window and no audio device; fixed 1/60 s steps");
    auto* dataDirOpt =
        cli.add_option("--data-dir", dataDir, "Where the preference store lives")->type_name("DIR");
    // Read as a signed 64-bit number so that -1 or 4294967296 reaches the range check as typed and
    // is refused, instead of wrapping into a 32-bit seed.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the random source")
                        ->type_name("N")
                        ->check(CLI::Range(std::int64_t{0}, std::int64_t{0xFFFFFFFF}));
    auto* scriptOpt = cli.add_option("--script", out.script,
                                     "Automation commands, one JSON object per line ('-' reads stdin)")
                          ->type_name("FILE|-")
                          ->check(ScriptSource());
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames")
                          ->type_name("N")
                          ->check(CLI::Range(0, kMaxFrames));
    // This check does not hold the value to kMaxSeconds; that limit and finiteness are tested
    // after parsing.
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time")
                           ->type_name("S")
                           ->check(CLI::NonNegativeNumber)
                           ->excludes(framesOpt);
    framesOpt->excludes(secondsOpt);
    auto* botOpt = cli.add_option("--bot", botRuns, "Play RUNS runs by itself and print a summary")
                       ->type_name("RUNS")
                       ->check(CLI::PositiveNumber);
    auto* screenshotOpt =
        cli.add_option("--screenshot", screenshot, "Save the last frame as a PNG")->type_name("FILE");
    auto* kitOpt =
        cli.add_option("--kit-code", kitCode, "Make the kit stand-in answer CODE")->type_name("CODE");
    // The validator only tests the text. It is kept as text in AppOptions, the form a recording's
    // header stores too.
    auto* nowOpt = cli.add_option("--now", now, "Start the game's calendar at this local time")
                       ->type_name("YYYY-MM-DDTHH:MM[:SS]")
                       ->check(CLI::Validator(
                           [](std::string& text) -> std::string {
                               if (Engine::GameCalendar::ParseLocalTime(text)) return {};
                               return "not a local date and time YYYY-MM-DDTHH:MM[:SS]: " + text;
                           },
                           ""));
    cli.add_option("--lang", out.lang, "The game's language")
        ->type_name("zh|en")
        ->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--renderer", out.renderer,
                   "The window's drawing device (headless runs always draw in software)")
        ->type_name("gpu|software")
        ->check(CLI::IsMember({"gpu", "software"}));
    cli.add_option("--scene", out.scene, "Open this scene instead of the game's first one")
        ->type_name("NAME");
    cli.add_option("--width", out.width, "Window or offscreen width in pixels")
        ->type_name("W")
        ->check(CLI::Range(16, 8192));
    cli.add_option("--height", out.height, "Window or offscreen height in pixels")
        ->type_name("H")
        ->check(CLI::Range(16, 8192));

    auto* recordOpt =
        cli.add_option("--record", record, "Record the run (seed, options, pointer events) as JSON lines")
            ->type_name("FILE");
    // Recording and replaying exclude each other, as do a replay and the options that would change
    // its start, its input or its length.
    auto* replayOpt = cli.add_option("--replay", replay, "Play a recording of --record back")
                          ->type_name("FILE")
                          ->excludes(recordOpt);
    // A replay takes its start from the recording.
    for (auto* option : {seedOpt, scriptOpt, framesOpt, secondsOpt, botOpt, kitOpt, nowOpt})
        replayOpt->excludes(option);
    // These options were added without keeping their pointers, so they are looked up by name.
    // get_option throws for an unknown name, so this has to stay below their add_option calls.
    for (const char* name : {"--lang", "--scene"}) replayOpt->excludes(cli.get_option(name));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Prints the help on stdout and gives 0.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(e.what());
    }
    // What the parser lets through but no run can use.
    if (*secondsOpt && !(std::isfinite(seconds) && seconds <= kMaxSeconds))
        return Refuse(
            fmt::format("--seconds: {} is not a number of seconds from 0 to {}", seconds, kMaxSeconds));
    // AppOptions uses an empty name for "not given", so without this test --record "" would run
    // without recording and say nothing about it.
    for (auto* option : {dataDirOpt, scriptOpt, screenshotOpt, recordOpt, replayOpt})
        if (*option && option->as<std::string>().empty())
            return Refuse(option->get_name() + ": an empty name names nothing");

    out.dataDir = dataDir;
    out.screenshot = screenshot;
    out.record = record;
    out.replay = replay;
    // The range check above has held the value to 32 bits, so the cast loses nothing.
    if (*seedOpt) out.seed = static_cast<std::uint32_t>(seed);
    if (*framesOpt) out.frames = frames;
    if (*secondsOpt) out.seconds = seconds;
    if (*botOpt) out.botRuns = botRuns;
    if (*kitOpt) out.kitCode = kitCode;
    if (*nowOpt) out.now = now;
    return std::nullopt;
}

} // namespace App

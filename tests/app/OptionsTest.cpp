/*
 * Checks how a command line is turned into AppOptions and how the outcome is signalled. An empty
 * result means the run may go ahead, 0 that it ends normally after printing to stdout, and 2 that
 * the line was refused with a message on stderr. The tests go through a small helper that supplies
 * the program name, and each parse fills a fresh AppOptions, so no value carries over from one
 * case to the next.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using App::AppOptions;
using App::ParseCommandLine;

namespace {

// The program name goes in before any pointer is taken, because inserting can move the strings.
// The pointers refer to this function's own copy of the arguments and stay valid until it returns.
std::optional<int> Parse(std::vector<std::string> args, AppOptions& out) {
    args.insert(args.begin(), "plintor");
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}

} // namespace

TEST(Options, ReadsEveryFlag) {
    AppOptions o;
    auto rc =
        Parse({"--headless", "--data-dir", "/tmp/d", "--seed",  "4294967295",   "--script", "-",
               "--frames",   "12",         "--bot",  "3",       "--screenshot", "shot.png", "--kit-code",
               "1003",       "--lang",     "zh",     "--width", "270",          "--height", "480"},
              o);
    ASSERT_FALSE(rc);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // This is 2^32 - 1, the largest seed accepted; one more is among the refused lines below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.frames, 12);
    EXPECT_FALSE(o.seconds);
    EXPECT_EQ(o.botRuns, 3);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.kitCode, "1003");
    EXPECT_EQ(o.lang, "zh");
    EXPECT_EQ(o.width, 270);
    EXPECT_EQ(o.height, 480);

    // Seconds need a parse of their own, since --frames and --seconds together are refused.
    AppOptions defaults;
    ASSERT_FALSE(Parse({"--seconds", "2.5"}, defaults));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.seed);
    EXPECT_FALSE(defaults.frames);
    EXPECT_EQ(defaults.seconds, 2.5);
    EXPECT_FALSE(defaults.kitCode);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
}

TEST(Options, RefusesABadCommandLineWithExitCodeTwo) {
    // Besides malformed text, this covers values that parse but do not fit: 3000000000 is above
    // the 32-bit int maximum of 2147483647, and 1e300 is finite yet refused. "/" exists but is a
    // directory, so it cannot serve as a script.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-flag"},       {"--seed", "-1"},
        {"--seed", "4294967296"}, {"--seed", "abc"},
        {"--frames", "-3"},       {"--frames", "x"},
        {"--seconds", "-1"},      {"--frames", "2", "--seconds", "1"},
        {"--lang", "fr"},         {"--bot", "0"},
        {"--width", "0"},         {"--height", "99999"},
        {"--data-dir"},           {"stray-argument"},
        {"--seconds", "nan"},     {"--seconds", "inf"},
        {"--seconds", "1e300"},   {"--frames", "3000000000"},
        {"--data-dir", ""},       {"--script", ""},
        {"--script", "/"},        {"--script", "/no/such/script"},
        {"--screenshot", ""},
    };
    for (const auto& args : bad) {
        AppOptions o;
        testing::internal::CaptureStderr();
        auto rc = Parse(args, o);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(err.empty()) << args[0];
    }
}

TEST(Options, HelpAndVersionEndTheRunWithoutError) {
    for (const char* flag : {"--help", "--version"}) {
        AppOptions o;
        testing::internal::CaptureStdout();
        auto rc = Parse({flag}, o);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << flag;
        EXPECT_FALSE(out.empty()) << flag;
    }
}

TEST(Options, TheWindowDrawsOnTheGpuUnlessSoftwareIsAsked) {
    AppOptions defaults;
    ASSERT_FALSE(Parse({}, defaults));
    EXPECT_EQ(defaults.renderer, "gpu");
    for (const char* device : {"gpu", "software"}) {
        AppOptions o;
        ASSERT_FALSE(Parse({"--renderer", device}, o));
        EXPECT_EQ(o.renderer, device);
    }
    AppOptions o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse({"--renderer", "opengl"}, o), 2);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

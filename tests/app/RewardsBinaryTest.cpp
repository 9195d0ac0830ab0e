// The calendar set from outside: --now starts it, the "clock" command moves it, and the sign-in
// and the daily tasks follow it across midnight in one run of the real binary.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

const char* kState = R"({"cmd":"state"})";

// The name is inserted without escaping, so it must contain no quote or backslash. Tap("0") gives
// {"cmd":"tap","name":"0"}.
std::string Tap(const std::string& name) {
    return R"({"cmd":"tap","name":")" + name + R"("})";
}

// A headless run of the game with `script`, its own data directory and extra arguments.
AppTest::ProcessResult RunGame(const ScratchDir& dir, const std::vector<std::string>& script,
                               std::vector<std::string> extraArgs) {
    // Unlike RunScript this passes no --scene, so the program opens its own first screen, where
    // the sign-in and task buttons are.
    std::vector<std::string> args{"--headless",      "--data-dir", AppTest::GuideDone(dir / "data"),
                                  "--seed",          "7",          "--script",
                                  dir.Script(script)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return RunPlintor(args);
}

std::string Advance(double seconds) {
    // to_string writes six decimals, so 60 becomes 60.000000, which is still a valid JSON number.
    return R"({"cmd":"clock","advance":)" + std::to_string(seconds) + "}";
}

} // namespace

TEST(RewardsBinary, SignInAndTasksFollowTheCalendarOverTwoDays) {
    ScratchDir dir;
    // The numbers beside the commands are answer positions, one answer for each command, so
    // inserting a command shifts the indices checked below. From 23:58 there are 120 seconds to
    // midnight: the first 60 stay within 31 March, and the further 70 pass it.
    auto r = RunGame(dir,
                     {kState, // 0: 31 March, 23:58
                      Tap("BtnSign"),
                      R"({"cmd":"wait","seconds":1})",
                      Tap("0"),
                      R"({"cmd":"wait","seconds":2.5})",
                      kState, // 5: day 1 taken
                      Tap("1"),
                      kState, // 7: day 2 refused today
                      Advance(60),
                      R"({"cmd":"frames","n":1})",
                      kState, // 10: 23:59, still today
                      Advance(70),
                      kState, // 12: 1 April, 00:00:10
                      Tap("1"),
                      R"({"cmd":"wait","seconds":2.5})",
                      kState, // 15: day 2 taken
                      Tap("BtnClose"),
                      R"({"cmd":"wait","seconds":1})",
                      Tap("BtnTask"),
                      R"({"cmd":"frames","n":2})",
                      kState, // 20: the tasks of 1 April
                      R"({"cmd":"clock","advance":-5})",
                      R"({"cmd":"prefs"})"},
                     {"--now", "2024-03-31T23:58"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto a = r.answers();
    ASSERT_EQ(a.size(), 23u) << r.out;

    // "index" counts the days already taken and "canTake" is the number of the day on offer, or
    // null when there is none. The pair goes from 0 and 1 to 1 and null, then after midnight to 1
    // and 2, and at last to 2 and null.
    EXPECT_EQ(a[0]["signIn"], json({{"index", 0}, {"canTake", 1}}));
    ASSERT_EQ(a[0]["tasks"].size(), 5u);
    // The first task stands at 1 of 1 here, so the 0 found after midnight shows that the list was
    // begun anew.
    EXPECT_EQ(a[0]["tasks"][0], json({{"id", 0}, {"value", 1}, {"target", 1}, {"taken", false}}));
    EXPECT_EQ(a[0]["exchange"], json::array({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a[0]["exchangeBalance"], 0);
    EXPECT_EQ(a[0]["redPacket"], json({{"progress", 0}, {"saved", 0}}));

    EXPECT_EQ(a[5]["signIn"], json({{"index", 1}, {"canTake", nullptr}}));
    EXPECT_EQ(a[5]["items"]["remove"], 2) << "day 1 pays two remove items";
    // The tap on the second day came on the same date as the first claim, so the index must not
    // move.
    EXPECT_EQ(a[7]["signIn"]["index"], 1);
    EXPECT_FALSE(a[7]["tip"].is_null()) << "a refused day says why";
    EXPECT_EQ(a[10]["signIn"]["canTake"], nullptr) << "23:59 is still the day of the claim";
    EXPECT_EQ(a[12]["signIn"], json({{"index", 1}, {"canTake", 2}}))
        << "the clock command moved the calendar";

    EXPECT_EQ(a[15]["signIn"], json({{"index", 2}, {"canTake", nullptr}}));
    EXPECT_EQ(a[15]["items"]["turn"], 2) << "day 2 pays two turn items";

    // The game stayed open past midnight: the task window shows the new day's tasks.
    EXPECT_EQ(a[20]["tasks"][0]["value"], 0);
    // The exact list also shows that BtnClose had shut the sign-in window before the tasks were
    // opened.
    EXPECT_EQ(a[20]["screens"], json::array({"UiGameHome", "UiTask"}));

    // The refused step back only gives an error answer; the run goes on to the prefs command and
    // still exits with 0.
    EXPECT_TRUE(a[21].contains("error")) << "the calendar does not go back";
    const json& prefs = a[22]["prefs"];
    EXPECT_EQ(prefs["SignIndex"], 2);
    EXPECT_EQ(prefs["SignRewardDay"], 1);
    // The date is kept as one number of year, month and day, here 1 April 2024, the day of the
    // second claim.
    EXPECT_EQ(prefs["SignRewardDate"], 20240401);
}

TEST(RewardsBinary, ABadNowIsRefused) {
    // In turn: a day that February 2024 does not have, a space in place of the T, an hour past 23,
    // and a word.
    for (const char* now : {"2024-02-30T10:00", "2024-03-31 10:00", "2024-03-31T24:00", "tomorrow"}) {
        ScratchDir dir;
        auto r = RunGame(dir, {kState}, {"--now", now});
        EXPECT_EQ(r.exitCode, 2) << now;
        // The message must name the option, so that code 2 from some other cause does not pass.
        EXPECT_NE(r.err.find("--now"), std::string::npos) << now << ": " << r.err;
    }
}

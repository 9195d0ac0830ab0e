// Hundreds of runs of the bot over several seeds, watched after every placement: every run
// reaches its end (a run that waits for ever for a move is an error of the bot's summary), no
// full line survives a clearing, the score is the squares placed plus the points of the lines
// whose flying number has landed, and the preference file always parses.
#include "app/Bot.h"
#include "app/GameSetup.h"
#include "engine/input/Input.h"
#include "tests/app/WorldHost.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using App::BotPlacement;
using App::Json;

// Clears this many frames old have landed on the score for sure (the number flies ~1.5 s).
constexpr int kLandedFrames = 150;

std::string FullLine(const Json& board) {
    for (int k = 0; k < 8; ++k) {
        bool row = true, col = true;
        for (int m = 0; m < 8; ++m) {
            row = row && board[k][m] != -1;
            col = col && board[m][k] != -1;
        }
        if (row) return "row " + std::to_string(k);
        if (col) return "column " + std::to_string(k);
    }
    return "";
}

// Whether the score is the squares plus every landed clear plus some of the recent ones.
bool ScoreAddsUp(const BotPlacement& p) {
    int landed = 0;
    std::vector<int> recent;
    for (const auto& c : p.clears) {
        if (c.age >= kLandedFrames)
            landed += c.points;
        else
            recent.push_back(c.points);
    }
    if (recent.size() > 12) return false;
    for (unsigned mask = 0; mask < (1u << recent.size()); ++mask) {
        int sum = p.squaresPlaced + landed;
        for (size_t k = 0; k < recent.size(); ++k)
            if (mask & (1u << k)) sum += recent[k];
        if (sum == p.score) return true;
    }
    return false;
}

std::string PrefsProblem(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return "";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json prefs = Json::parse(text.str(), nullptr, false);
    if (prefs.is_discarded()) return "prefs.json does not parse";
    if (!prefs.is_object()) return "prefs.json is not an object";
    return "";
}

#if defined(__SANITIZE_ADDRESS__)
#define PLINTOR_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINTOR_SOAK_SANITIZED 1
#endif
#endif
#ifndef PLINTOR_SOAK_SANITIZED
#define PLINTOR_SOAK_SANITIZED 0
#endif

// Runs per seed; the seeds run side by side as tests of their own. The sanitizer build plays
// about fifteen times slower, so there each seed plays a third of the runs (CI stays short).
constexpr int kRuns = PLINTOR_SOAK_SANITIZED ? 20 : 60;

class BotSoak : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BotSoak, EveryRunEndsAndKeepsTheBoardTheScoreAndTheStoreSound) {
    TestSupport::GameWorld world{GetParam()};
    AppTest::WorldHost host{world};
    App::AutomationRunner runner{host};
    Engine::Input::Reset();
    App::MakeGameHooks().addAutomation(runner);

    App::Bot bot(runner);
    int seen = 0, failures = 0;
    bot.onPlacement = [&](const BotPlacement& p) {
        ++seen;
        if (failures > 5) return; // enough said
        std::string where = "run " + std::to_string(p.run) + " placement " + std::to_string(p.placement);
        std::string line = FullLine(p.board);
        EXPECT_EQ(line, "") << where << ": a full line is left on " << p.board.dump();
        EXPECT_TRUE(ScoreAddsUp(p)) << where << ": score " << p.score << " for " << p.squaresPlaced
                                    << " squares and " << p.clears.size() << " clears";
        std::string prefs = PrefsProblem(world.dataDir() / "prefs.json");
        EXPECT_EQ(prefs, "") << where;
        failures += !line.empty() || !ScoreAddsUp(p) || !prefs.empty();
    };
    Json summary = bot.Play(kRuns);

    EXPECT_TRUE(summary["error"].is_null()) << summary.dump();
    EXPECT_EQ(summary["runs"], kRuns) << summary.dump();
    EXPECT_EQ(summary["placements"], seen);
    EXPECT_EQ(summary["revives"], kRuns) << "every run takes its one revive";
    EXPECT_GT(summary["lines"].get<int>(), 0);
    EXPECT_EQ(PrefsProblem(world.dataDir() / "prefs.json"), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSoak, ::testing::Values(1u, 2u, 3u, 5u, 2024u));

} // namespace

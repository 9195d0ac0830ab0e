// The saved run: written and read back unchanged, and refused when it is not a run the game
// could have reached.
#include "model/SavedRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Block::Matrix;
using Block::SavedRun;
using nlohmann::json;

namespace {

// A run that passes every check of FromJson, so the refusal cases can start from it. Slot 1 is
// left as constructed, which means empty.
SavedRun ARun() {
    SavedRun run;
    run.board.Fill(0, 0, 3);
    // Colour state 0 is a filled cell, not an empty one, and must survive the round trip as such.
    run.board.Fill(7, 7, 0);
    run.board.Fill(4, 2, 5);
    // The last two numbers are the colour state, then the turn: the 4 in slot 2 would be refused
    // as a turn. The shape is stored unturned, as the table has it.
    run.slots[0] = {false, Matrix{{0, 1, 0}, {1, 1, 1}}, 2, 3};
    run.slots[2] = {false, Matrix{{1}}, 4, 0};
    run.score = 1234;
    run.level = 13;
    run.target = 1300;
    run.reviveLeft = 0;
    run.streak = 3;
    run.rBNum = 7;
    run.addRBNum = 2;
    run.maxScoreTipShown = true;
    return run;
}

} // namespace

TEST(SavedRun, ReadsBackWhatItWrote) {
    const SavedRun run = ARun();
    std::string problem;
    auto back = SavedRun::FromJson(run.ToJson(), &problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, run);
    EXPECT_TRUE(back->slots[1].empty);
    // A fresh run must be accepted too, because a refused result would not compare equal to a run.
    // The problem argument may be left out.
    EXPECT_EQ(SavedRun::FromJson(SavedRun().ToJson()), SavedRun());
}

TEST(SavedRun, RefusesWhatNoRunCouldReach) {
    const json good = json::parse(ARun().ToJson());
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
    };
    const std::vector<Case> cases = {
        {"a full row",
         [](json& j) {
             // The values are valid colours, so only the completed line can be at fault; a full
             // line would have been cleared during play.
             j["board"][2] = json::array({1, 1, 1, 1, 1, 1, 1, 1});
         }},
        {"a full column",
         [](json& j) {
             for (auto& row : j["board"]) row[5] = 0;
         }},
        {"a colour state beyond the sprites", [](json& j) { j["board"][1][1] = 6; }},
        {"a cell below empty", [](json& j) { j["board"][1][1] = -2; }},
        {"seven rows", [](json& j) { j["board"].erase(0); }},
        {"a short row", [](json& j) { j["board"][3].erase(0); }},
        {"a cell that is text", [](json& j) { j["board"][3][3] = "1"; }},
        {"two slots", [](json& j) { j["slots"].erase(1); }},
        {"a shape not in the table",
         [](json& j) { j["slots"][0]["shape"] = json::parse("[[1,1],[1,0],[0,1]]"); }},
        {"a turned shape instead of the table's",
         [](json& j) { j["slots"][0]["shape"] = json::parse("[[1,1,1],[0,1,0]]"); }},
        {"a ragged shape", [](json& j) { j["slots"][0]["shape"] = json::parse("[[1,1],[1]]"); }},
        {"a turn of 4", [](json& j) { j["slots"][0]["dir"] = 4; }},
        {"a piece colour of -1", [](json& j) { j["slots"][2]["state"] = -1; }},
        {"a negative score", [](json& j) { j["score"] = -5; }},
        {"a score beyond the kept range", [](json& j) { j["score"] = 2000000000; }},
        {"a fractional score", [](json& j) { j["score"] = 10.5; }},
        {"a target not of the level", [](json& j) { j["target"] = 1400; }},
        {"level 0",
         [](json& j) {
             // The target goes down with the level, as 13 pairs with 1300, so that the refusal
             // comes from the level and not from a mismatched target.
             j["level"] = 0;
             j["target"] = 0;
         }},
        {"two revives left", [](json& j) { j["reviveLeft"] = 2; }},
        {"a missing streak", [](json& j) { j.erase("streak"); }},
        {"a tip flag that is a number", [](json& j) { j["maxScoreTipShown"] = 1; }},
        {"another format", [](json& j) { j["format"] = 2; }},
        {"not an object",
         [](json& j) {
             j = json::array({1, 2});
         }},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so faults don't add up and a refusal belongs to the one
        // named.
        json j = good;
        c.spoil(j);
        std::string problem;
        EXPECT_FALSE(SavedRun::FromJson(j.dump(), &problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
    }
    std::string problem;
    // The cases above are well-formed JSON with wrong content. These texts fail earlier or
    // differently: cut off in the middle, nested a hundred arrays deep, and empty. They too must
    // give a refusal, not an exception.
    EXPECT_FALSE(SavedRun::FromJson("{\"format\":1,", &problem));
    EXPECT_FALSE(SavedRun::FromJson(std::string(100, '[') + std::string(100, ']'), &problem));
    EXPECT_FALSE(SavedRun::FromJson("", &problem));
}

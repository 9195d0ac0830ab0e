// The real binary: --record writes a run, --replay plays it back to the same end.
#include "tests/app/PlintorProcess.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

// Exceptions are switched off in the parse, so a missing or malformed file gives a discarded value
// for the caller to compare.
json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// getline drops the line ends and WriteLines puts them back, so a recording can be read, edited as
// a vector and written out again.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& l : lines) out << l << "\n";
}

// Written to disk before a recording, then compared with the recording's header, and later with
// the file that a refused replay must leave alone.
const json kStore = {{"GuideId", 4}, {"1ItemNum", 2}, {"2ItemNum", 2}, {"3ItemNum", 2}, {"DiamondNum", 3.5}};

void Prefill(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a program is started on it.
    std::ofstream(dir / "prefs.json") << kStore.dump();
}

} // namespace

TEST(RecordReplayBinary, ARecordedSessionReplaysToTheSameBoardScoreAndStore) {
    ScratchDir scratch;
    struct Case {
        std::string name;
        std::vector<std::string> args; // what the recorded run does
    };
    // One case lets the bot play and the other sends fixed taps, drags and a clock change, so both
    // sources of input pass through a recording.
    const std::vector<Case> cases = {
        {"bot", {"--seed", "9", "--bot", "1"}},
        {"script",
         {"--script",
          scratch.Script({R"({"cmd":"frames","n":20})", R"({"cmd":"tap","name":"BtnPlayGame"})",
                          R"({"cmd":"frames","n":60})", R"({"cmd":"dragpiece","slot":0,"cell":[3,3]})",
                          R"({"cmd":"frames","n":60})", R"({"cmd":"dragpiece","slot":1,"cell":[6,0]})",
                          R"({"cmd":"clock","advance":90000})", R"({"cmd":"frames","n":90})"},
                         "recorded.jsonl")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Directories and recording carry the case name, so the second case does not start from
        // what the first one left.
        const auto recorded = scratch / (c.name + "-recorded");
        const auto replayed = scratch / (c.name + "-replayed");
        const auto file = scratch / (c.name + ".rec");
        Prefill(recorded);
        std::vector<std::string> args = {"--headless", "--data-dir", recorded.string(), "--record",
                                         file.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto rec = RunPlintor(args, 120);
        ASSERT_EQ(rec.exitCode, 0) << rec.err;

        const auto lines = Lines(file);
        // Three lines are the least that can hold a header, one event and an end line.
        ASSERT_GE(lines.size(), 3u);
        const json header = json::parse(lines.front());
        EXPECT_EQ(header["plintor"], "record");
        EXPECT_TRUE(header["seed"].is_number_unsigned());
        // The header must hold the store from before the run, because the replay below is pointed
        // at a data directory that was not prefilled.
        EXPECT_EQ(header["store"], kStore);
        int pointers = 0;
        // The first line is the header and the last the end, so both are left out: with 5 lines, i
        // runs from 1 to 3.
        for (size_t i = 1; i + 1 < lines.size(); ++i) {
            const json e = json::parse(lines[i]);
            ASSERT_TRUE(e["frame"].is_number_integer()) << lines[i];
            // contains gives a bool that adds 0 or 1, so events of another kind, such as a clock
            // change, do not count.
            pointers += e.contains("pointer");
        }
        EXPECT_GT(pointers, 4);
        const json end = json::parse(lines.back());
        ASSERT_TRUE(end.contains("end")) << lines.back();
        EXPECT_EQ(end["store"], ReadJsonFile(recorded / "prefs.json"))
            << "the end holds the store as it was left";

        // No seed, bot or script is passed: the replay has to take all of that from the recording.
        auto play =
            RunPlintor({"--headless", "--replay", file.string(), "--data-dir", replayed.string()}, 120);
        ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
        auto answers = play.answers();
        ASSERT_FALSE(answers.empty());
        // The verdict is read from the last line of stdout, whatever was printed before it.
        const json& verdict = answers.back()["replay"];
        EXPECT_EQ(verdict["compared"], true) << verdict.dump();
        EXPECT_EQ(verdict["match"], true) << verdict.dump();
        // The number under "end" is the frame at which the recording stopped, and the replay has
        // to run exactly as many.
        EXPECT_EQ(verdict["frames"], end["end"]);
        // The same store, but for the kit's user id that a first start draws from the device.
        json replayedStore = ReadJsonFile(replayed / "prefs.json"),
             recordedStore = ReadJsonFile(recorded / "prefs.json");
        EXPECT_TRUE(replayedStore.contains("GUID_TAPTAP"));
        replayedStore.erase("GUID_TAPTAP");
        // Erasing a key that is absent does nothing, so the recorded side needs no check of its
        // own first.
        recordedStore.erase("GUID_TAPTAP");
        EXPECT_EQ(replayedStore, recordedStore);
        if (c.name == "script") {
            EXPECT_NE(end["run"]["score"], 0) << "the recorded placements scored";
        }

        // A recording that lost an event no longer reaches its end, and the replay says so.
        std::vector<std::string> cut = lines;
        for (size_t i = 1; i + 1 < cut.size(); ++i)
            if (json::parse(cut[i]).value("pointer", "") == "up") {
                // Only the first release is dropped. The header and the end line stay, so there is
                // still an outcome to compare with, and the mismatch must come from the lost
                // event.
                cut.erase(cut.begin() + static_cast<long>(i));
                break;
            }
        WriteLines(scratch / "cut.rec", cut);
        auto diverged = RunPlintor({"--headless", "--replay", (scratch / "cut.rec").string()}, 120);
        EXPECT_EQ(diverged.exitCode, 1) << diverged.out;
        ASSERT_FALSE(diverged.answers().empty());
        EXPECT_EQ(diverged.answers().back()["replay"]["match"], false);

        // A recording cut short (the app was killed) plays as far as it goes.
        std::vector<std::string> killed(lines.begin(), lines.end() - 1);
        WriteLines(scratch / "killed.rec", killed);
        auto partial = RunPlintor({"--headless", "--replay", (scratch / "killed.rec").string()}, 120);
        // Without an end line there is nothing to compare, so the exit code is 0 and "compared" is
        // false. The cut recording above kept its end line and exits with 1.
        EXPECT_EQ(partial.exitCode, 0) << partial.err;
        ASSERT_FALSE(partial.answers().empty());
        EXPECT_EQ(partial.answers().back()["replay"]["compared"], false);
    }
}

// Code 2 stands for input that is refused, apart from the 1 of a replay that ran but did not
// match.
TEST(RecordReplayBinary, BadRecordingsAndCommandLinesExitWithCode2) {
    ScratchDir scratch;
    // A complete header, so that in the cases using it the fault lies in the lines that follow.
    const std::string header =
        R"({"plintor":"record","format":1,"seed":5,"now":"2024-03-01T10:00:00","lang":"","deviceLang":"en","scene":"","store":{}})";
    struct Case {
        std::string name;
        std::vector<std::string> lines; // the recording; empty for none written
        std::string expect;             // part of the message
    };
    // Each case names a word its message must contain. The "empty" one writes a single blank line,
    // "frames backwards" goes from 9 to 3, and the format 9 header also lacks a calendar and a
    // store, yet the message must still mention the format.
    const std::vector<Case> cases = {
        {"empty", {""}, "empty"},
        {"not json", {"{nope"}, "not a JSON object"},
        {"another file", {R"({"cmd":"state"})"}, "not a recording"},
        {"no seed", {R"({"plintor":"record","format":1,"now":"2024-03-01T10:00","store":{}})"}, "no seed"},
        {"a bad calendar",
         {R"({"plintor":"record","format":1,"seed":1,"now":"yesterday","store":{}})"},
         "calendar"},
        {"a later format", {R"({"plintor":"record","format":9,"seed":1})"}, "format"},
        {"frames backwards",
         {header, R"({"frame":9,"pointer":"down","x":0,"y":0})", R"({"frame":3,"pointer":"up","x":0,"y":0})"},
         "frame"},
        {"an unknown action", {header, R"({"frame":1,"pointer":"press","x":0,"y":0})"}, "pointer"},
        {"no position", {header, R"({"frame":1,"pointer":"down","x":0})"}, "pointer"},
        {"an unknown line", {header, R"({"frame":1,"jump":true})"}, "neither"},
        {"after the end", {header, R"({"end":4})", R"({"frame":5,"clock":1})"}, "follows"},
        {"a backwards clock", {header, R"({"frame":1,"clock":-5})"}, "clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One file name serves the whole loop, since WriteLines replaces the earlier content.
        const auto file = scratch / "bad.rec";
        WriteLines(file, c.lines);
        auto r = RunPlintor({"--headless", "--replay", file.string()});
        EXPECT_EQ(r.exitCode, 2) << r.out;
        // The message has to name the option at fault as well as the reason.
        EXPECT_NE(r.err.find("--replay"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.expect), std::string::npos) << r.err;
        // Nothing may reach stdout, where a caller would take it for an answer.
        EXPECT_TRUE(r.out.empty()) << r.out;
    }

    // Unreadable files, a replay that would overwrite a store, and options a replay takes from
    // its recording.
    WriteLines(scratch / "good.rec", {header, R"({"end":300})"});
    const auto store = scratch / "store";
    Prefill(store);
    // The loop puts --headless in front of each list. Each one has at least two entries, which the
    // failure message relies on when it prints args[0] and args[1].
    const std::vector<std::vector<std::string>> refused = {
        {"--replay", (scratch / "missing.rec").string()},
        {"--replay", scratch.path().string()},
        {"--replay", (scratch / "good.rec").string(), "--data-dir", store.string()},
        {"--replay", (scratch / "good.rec").string(), "--bot", "1"},
        {"--replay", (scratch / "good.rec").string(), "--seed", "3"},
        {"--replay", (scratch / "good.rec").string(), "--record", (scratch / "again.rec").string()},
        {"--record", scratch.path().string()},
        {"--record", (scratch / "no-such-dir" / "x.rec").string()},
        {"--record", ""},
    };
    for (const auto& args : refused) {
        std::vector<std::string> full = {"--headless"};
        full.insert(full.end(), args.begin(), args.end());
        auto r = RunPlintor(full);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[1] << "\n" << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_EQ(ReadJsonFile(store / "prefs.json"), kStore) << "the store a replay refused is untouched";

    // The good one plays its frames (the start-up included).
    auto ok = RunPlintor({"--headless", "--replay", (scratch / "good.rec").string()});
    ASSERT_EQ(ok.exitCode, 1) << ok.err; // it recorded no outcome, so nothing matches
    // The end line alone sets the length: 300 frames are played although the recording holds no
    // event.
    EXPECT_EQ(ok.answers().back()["replay"]["frames"], 300);
}

// Black-box runs of the real plintor binary, headless, driven by scripts.
#include "PlintorProcess.h"

#include <fstream>
#include <iterator>

#include <SDL_image.h>
#include <gtest/gtest.h>

using AppTest::FindObject;
using AppTest::RunPlintor;
using AppTest::RunScript;
using AppTest::ScratchDir;
using nlohmann::json;

namespace {

// Reads the raw bytes. A file that cannot be opened gives an empty string, so a caller comparing
// two files must also check that there is something in them.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const json kOk = {{"ok", true}};

// Looks only for the key; other fields may stand beside it.
bool IsError(const json& answer) {
    return answer.is_object() && answer.contains("error");
}

} // namespace

TEST(Binary, HelpListsEveryFlagAndABadCommandLineExitsWithTwo) {
    auto help = RunPlintor({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // This list is kept by hand: a new flag is checked only once it is added here.
    for (const char* flag :
         {"--headless", "--data-dir", "--seed", "--script", "--frames", "--seconds", "--bot", "--screenshot",
          "--kit-code", "--lang", "--version", "--help", "--width", "--height"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;

    auto version = RunPlintor({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find(PLINTOR_VERSION), std::string::npos) << version.out;

    // A misspelt flag, an unsupported language, a seed that is no number and a bot value of 0.
    // Only the first entry spells out its type, because the loop takes the element type from it
    // and the bare brace lists cannot supply one.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--headles"},
                                                {"--lang", "fr"},
                                                {"--seed", "x"},
                                                {"--headless", "--bot", "0"}}) {
        auto r = RunPlintor(bad);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        // Complaints go to standard error alone; standard output is where a script's answers are
        // read.
        EXPECT_TRUE(r.out.empty()) << bad[0] << ": " << r.out;
        EXPECT_FALSE(r.err.empty()) << bad[0];
    }
}

TEST(Binary, AnswersEveryLineInOrderAndGoesOnAfterBadOnes) {
    ScratchDir dir;
    // Nine lines with one blank among them. Answers after the blank line therefore sit one index
    // lower than their lines: the wait without seconds is answer 3 and the last state is answer 7.
    auto r =
        RunScript(dir, {R"({"cmd":"state"})", "this is not json", R"({"cmd":"fly"})", "", R"({"cmd":"wait"})",
                        R"({"cmd":"tap","name":"NoSuchButton"})", R"({"cmd":"wait","seconds":0.1})",
                        R"({"cmd":"frames","n":3})", R"({"cmd":"state"})"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 8u) << r.out; // the blank line is no command
    EXPECT_EQ(answers[0], json({{"scene", "Demo"}}));
    // Bad JSON, an unknown command, a missing field and an unknown object: none of them ends the
    // run or changes its exit code.
    for (int i : {1, 2, 3, 4}) EXPECT_TRUE(IsError(answers[i])) << i << ": " << answers[i];
    EXPECT_EQ(answers[5], kOk);
    EXPECT_EQ(answers[6], kOk);
    EXPECT_EQ(answers[7], json({{"scene", "Demo"}}));
}

TEST(Binary, TappingTheStartButtonCountsAndTheCountIsStored) {
    ScratchDir dir;
    // The button is tapped once by name and once by path, so both ways of finding it must reach
    // the same object for the count to be 2.
    auto r = RunScript(dir, {R"({"cmd":"tree"})", R"({"cmd":"tap","name":"BtnStart"})",
                             R"({"cmd":"tap","path":"Canvas/Panel/BtnStart"})", R"({"cmd":"tree"})",
                             R"({"cmd":"prefs"})"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 5u) << r.out;
    const json* before = FindObject(answers[0], "TapCount");
    const json* after = FindObject(answers[3], "TapCount");
    // Stops here if either label is missing, as the pointers are read next.
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*before)["text"], "Taps: 0");
    EXPECT_EQ(answers[1], kOk);
    EXPECT_EQ(answers[2], kOk);
    EXPECT_EQ((*after)["text"], "Taps: 2");
    EXPECT_EQ(answers[4], json({{"prefs", {{"DemoTaps", 2}}}}));

    // The store was written to the data directory and the next run starts from it.
    auto second = RunScript(dir, {R"({"cmd":"tree"})"}).answers();
    ASSERT_EQ(second.size(), 1u);
    const json* carried = FindObject(second[0], "TapCount");
    ASSERT_TRUE(carried);
    EXPECT_EQ((*carried)["text"], "Taps: 2");
}

TEST(Binary, DraggingMovesTheSquareByThePointersWay) {
    ScratchDir dir;
    // The drag starts at the square's centre, (0, -400). The second gesture is made of single
    // commands and starts where the first left that centre, at (200, -100).
    auto r = RunScript(
        dir, {R"({"cmd":"tree"})", R"({"cmd":"drag","from":[0,-400],"to":[200,-100],"seconds":0.3})",
              R"({"cmd":"tree"})", R"({"cmd":"down","x":200,"y":-100})", R"({"cmd":"move","x":150,"y":-100})",
              R"({"cmd":"move","x":100,"y":-150})", R"({"cmd":"up","x":100,"y":-150})", R"({"cmd":"tree"})"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 8u) << r.out;
    const json* start = FindObject(answers[0], "DragSquare");
    const json* dragged = FindObject(answers[2], "DragSquare");
    const json* moved = FindObject(answers[7], "DragSquare");
    ASSERT_TRUE(start && dragged && moved);
    EXPECT_EQ((*start)["rect"], json({-110, -510, 220, 220}));
    EXPECT_EQ(answers[1], kOk);
    // Moved by (200, 300): -110 + 200 = 90 and -510 + 300 = -210.
    EXPECT_EQ((*dragged)["rect"], json({90, -210, 220, 220}));
    // Moved by (-100, -50) in two steps: 90 - 100 = -10 and -210 - 50 = -260. The size stays 220
    // throughout.
    EXPECT_EQ((*moved)["rect"], json({-10, -260, 220, 220}));
}

TEST(Binary, ScreenshotsArePngsOfTheFrameSizeAndTheSameForTheSameSeed) {
    ScratchDir dir;
    auto r = RunScript(dir,
                       {R"({"cmd":"wait","seconds":0.2})",
                        json{{"cmd", "screenshot"}, {"file", (dir / "a.png").string()}}.dump(),
                        R"({"cmd":"screenshot","file":"/no/such/dir/x.png"})"},
                       {"--screenshot", (dir / "end.png").string(), "--width", "270", "--height", "480"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto answers = r.answers();
    ASSERT_EQ(answers.size(), 3u) << r.out;
    EXPECT_EQ(answers[1], kOk);
    // A file that cannot be written is an error answer, while the run still ends with exit code 0.
    EXPECT_TRUE(IsError(answers[2]));
    for (const char* name : {"a.png", "end.png"}) {
        SDL_Surface* picture = IMG_Load((dir / name).c_str());
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->w, 270) << name;
        EXPECT_EQ(picture->h, 480) << name;
        SDL_FreeSurface(picture);
    }

    // Two runs of the same seed and script draw the same bytes.
    ScratchDir other;
    // The script must leave out anything that differs between the runs. The earlier run in dir
    // tapped nothing, so the tap count starts at 0 in both directories.
    const std::vector<std::string> script = {
        R"({"cmd":"tap","name":"BtnStart"})",
        R"({"cmd":"drag","from":[0,-400],"to":[-150,-300],"seconds":0.2})"};
    auto first = RunScript(dir, script, {"--screenshot", (dir / "run1.png").string()});
    auto second = RunScript(other, script, {"--screenshot", (other / "run2.png").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    std::string a = ReadFile(dir / "run1.png"), b = ReadFile(other / "run2.png");
    // Two empty or missing files would also be equal, so the size and the signature are checked
    // first.
    EXPECT_GT(a.size(), 1000u);
    // The letters follow a single leading byte in the PNG signature.
    EXPECT_EQ(a.substr(1, 3), "PNG");
    // A plain truth check keeps a failure from printing both pictures' bytes.
    EXPECT_TRUE(a == b) << "two runs of seed 7 drew different frames";
    EXPECT_FALSE(a == ReadFile(dir / "end.png"));
}

TEST(Binary, QuitAndTheFrameLimitEndTheRun) {
    ScratchDir dir;
    // The state line comes after the quit and must get no answer.
    auto quit = RunScript(dir, {R"({"cmd":"quit"})", R"({"cmd":"state"})"});
    EXPECT_EQ(quit.exitCode, 0) << quit.err;
    EXPECT_EQ(quit.answers(), std::vector<json>{kOk});

    // The quit button asks the application to quit: the run ends after that frame.
    auto button = RunScript(dir, {R"({"cmd":"tap","name":"BtnQuit"})", R"({"cmd":"state"})"});
    EXPECT_EQ(button.exitCode, 0) << button.err;
    // The tap itself is answered, but the run is over before the state line.
    ASSERT_EQ(button.answers().size(), 1u) << button.out;

    // The first command uses five of the ten frames. The wait needs 60 and finds five left, so it
    // ends in an error, and the state line is never answered. Reaching the limit is still a normal
    // end, with exit code 0.
    auto limited =
        RunScript(dir, {R"({"cmd":"frames","n":5})", R"({"cmd":"wait","seconds":1})", R"({"cmd":"state"})"},
                  {"--frames", "10"});
    EXPECT_EQ(limited.exitCode, 0) << limited.err;
    auto answers = limited.answers();
    ASSERT_EQ(answers.size(), 2u) << limited.out;
    EXPECT_EQ(answers[0], kOk);
    EXPECT_TRUE(IsError(answers[1]));

    // Without a script nothing is written to standard output, and the time limit alone ends the
    // run.
    auto plain = RunPlintor({"--headless", "--data-dir", (dir / "data").string(), "--seconds", "0.5"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_TRUE(plain.out.empty()) << plain.out;
}

// Every sprite the game asks for while it plays is in its atlases. The game logs a warning for
// an atlas or a sprite it cannot find, so a run that names one the asset generator never drew
// fails here, without a list of names that someone has to keep up to date.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using AppTest::ProcessResult;
using AppTest::RunPlintor;
using AppTest::ScratchDir;

namespace {

// The log lines that tell of a picture the game could not find.
std::string MissingPictures(const ProcessResult& r) {
    std::istringstream in(r.err);
    std::string line, found;
    while (std::getline(in, line))
        if (line.find("Sprite atlas") != std::string::npos || line.find("no sprite") != std::string::npos)
            found += line + "\n";
    return found;
}

TEST(Sprites, NoneIsMissingOnAnyScreenOrInWholeRuns) {
    ScratchDir dir;
    // The home screen and each of its windows, the ranking board, a run with every item's
    // button pressed (without items: their gift dialogs), the back-home dialog.
    const std::vector<std::string> script{
        R"({"cmd":"frames","n":30})",      R"({"cmd":"tap","name":"BtnSign"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnTask"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnDiamonds"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnRank"})",
        R"({"cmd":"wait","seconds":2})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnPlayGame"})",
        R"({"cmd":"wait","seconds":1.5})", R"({"cmd":"tap","name":"BtnUseDesItem"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnUseRotateItem"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnClose"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"tap","name":"BtnHome"})",
        R"({"cmd":"wait","seconds":1})",   R"({"cmd":"quit"})"};
    for (const char* lang : {"zh", "en"}) {
        ProcessResult screens = RunPlintor({"--headless", "--lang", lang, "--data-dir", (dir / lang).string(),
                                            "--script", dir.Script(script)},
                                           60);
        EXPECT_EQ(screens.exitCode, 0) << screens.err;
        EXPECT_EQ(MissingPictures(screens), "") << lang;
    }
    // Whole runs: pieces of every colour, digits, items, the revive and the settlement.
    ProcessResult runs =
        RunPlintor({"--headless", "--bot", "4", "--seed", "11", "--data-dir", (dir / "bot").string()}, 120);
    EXPECT_EQ(runs.exitCode, 0) << runs.out;
    EXPECT_EQ(MissingPictures(runs), "");
}

} // namespace

// The start of the real binary: the loading scene, the kit stand-in's codes (--kit-code), the
// per-install user id, and the settings window with what it stores.
#include "tests/app/PlintorProcess.h"

#include "shell/URLConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using AppTest::ProcessResult;
using AppTest::RunPlintor;
using AppTest::ScratchDir;
using nlohmann::json;

ProcessResult RunGame(const ScratchDir& dir, const std::vector<std::string>& script,
                      std::vector<std::string> extra = {}, const std::string& name = "script.jsonl") {
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--seed", "5",
                                  "--script", dir.Script(script, name)};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunPlintor(args);
}

// The tree entry whose path ends with `suffix` ("UiGameHome/Title"), or null.
const json* FindPath(const json& tree, const std::string& suffix) {
    if (!tree.contains("objects")) return nullptr;
    for (const auto& o : tree["objects"]) {
        const std::string path = o["path"].get<std::string>();
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &o;
    }
    return nullptr;
}

bool Active(const json& tree, const std::string& suffix) {
    const json* o = FindPath(tree, suffix);
    return o && (*o)["active"].get<bool>();
}

std::string TextOf(const json& tree, const std::string& suffix) {
    const json* o = FindPath(tree, suffix);
    return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string();
}

const std::vector<std::string> kKitScript = {
    R"({"cmd":"state"})", R"({"cmd":"tree"})", R"({"cmd":"tap","name":"BtnSure"})",
    R"({"cmd":"wait","seconds":5})", R"({"cmd":"state"})"};

} // namespace

// Every code the kit may answer at start-up, by --kit-code: the go-ahead reaches the home
// screen, the ending codes quit before anything can be played, the two warnings show their
// window in the loading scene, and an unknown code leaves the loading scene waiting.
TEST(ShellBinary, EveryKitCodeTakesItsPath) {
    enum class Path { Home, Quits, Warns, Waits };
    struct Case {
        const char* code; // "" for no --kit-code
        Path path;
        const char* button = ""; // the warning's button caption
        bool buttonQuits = false;
    };
    const Case cases[] = {
        {"", Path::Home},
        {"500", Path::Home},
        {"1000", Path::Quits},
        {"1001", Path::Quits},
        {"9002", Path::Quits},
        {"1030", Path::Warns, "退出游戏", true},
        {"1095", Path::Warns, "确定", false},
        {"1234", Path::Waits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--kit-code ") + c.code);
        ScratchDir dir;
        std::vector<std::string> extra{"--lang", "zh"};
        if (*c.code) extra.insert(extra.end(), {"--kit-code", c.code});
        ProcessResult r = RunGame(dir, kKitScript, extra);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto answers = r.answers();
        if (c.path == Path::Quits) {
            EXPECT_TRUE(answers.empty()) << r.out; // the app quit during the start-up
            continue;
        }
        ASSERT_GE(answers.size(), 3u) << r.out;
        const json& first = answers[0];
        const json& tree = answers[1];
        if (c.path == Path::Home) {
            EXPECT_EQ(first["scene"], "GameMain");
            EXPECT_EQ(first["screens"], json::array({"UiGameHome"}));
            EXPECT_TRUE(answers[2].contains("error")); // no warning to close
            continue;
        }
        EXPECT_EQ(first["scene"], "Loading");
        EXPECT_FALSE(first.contains("run")); // nothing of the main scene exists
        if (c.path == Path::Waits) {
            EXPECT_EQ(first["screens"], json::array());
            ASSERT_EQ(answers.size(), 5u) << r.out;
            EXPECT_EQ(answers[4]["scene"], "Loading"); // still waiting, five seconds later
            EXPECT_FALSE(Active(tree, "UILoading/ImgBarRoot"));
            continue;
        }
        EXPECT_EQ(first["screens"], json::array({"UITapTapHealthTip"}));
        EXPECT_EQ(TextOf(tree, "BtnSure/TxtBtn"), c.button);
        EXPECT_EQ(answers[2], json({{"ok", true}}));
        if (c.buttonQuits) {
            EXPECT_EQ(answers.size(), 3u) << "the run went on after the quit button: " << r.out;
        } else {
            ASSERT_EQ(answers.size(), 5u) << r.out;
            EXPECT_EQ(answers[4]["scene"], "Loading");
            EXPECT_EQ(answers[4]["screens"], json::array()); // closed, the app still runs
        }
    }
}

// A kit error ends the app like the ending codes (the stand-in reports one for code 0); a code
// that is not a number is logged and the stand-in lets the player in.
TEST(ShellBinary, AKitErrorQuitsAndABadCodeIsLogged) {
    ScratchDir dir;
    ProcessResult error = RunGame(dir, kKitScript, {"--kit-code", "0"});
    EXPECT_EQ(error.exitCode, 0) << error.err;
    EXPECT_TRUE(error.answers().empty()) << error.out;

    ProcessResult bad = RunGame(dir, {R"({"cmd":"state"})"}, {"--kit-code", "50x"});
    ASSERT_EQ(bad.exitCode, 0) << bad.err;
    ASSERT_EQ(bad.answers().size(), 1u) << bad.out;
    EXPECT_EQ(bad.answers()[0]["scene"], "GameMain");
    EXPECT_NE(bad.err.find("--kit-code '50x' is not a whole number"), std::string::npos) << bad.err;
}

// The user id handed to the kit is made at the first start in the standard form, stored, and
// used again by every later start; an id already stored is never replaced.
TEST(ShellBinary, TheUserIdIsMadeOnceAndKept) {
    ScratchDir dir;
    const std::vector<std::string> script{R"({"cmd":"prefs"})"};
    ProcessResult first = RunGame(dir, script);
    ProcessResult second = RunGame(dir, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string id = first.answers().at(0)["prefs"].value("GUID_TAPTAP", "");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(second.answers().at(0)["prefs"].value("GUID_TAPTAP", ""), id);

    ScratchDir other;
    std::filesystem::create_directories(other / "data");
    std::ofstream(other / "data" / "prefs.json") << R"({"GUID_TAPTAP":"kept-from-an-older-install"})";
    ProcessResult kept = RunGame(other, script);
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    EXPECT_EQ(kept.answers().at(0)["prefs"].value("GUID_TAPTAP", ""), "kept-from-an-older-install");
}

// The settings window from the resident bar: the switches and the language are stored at once,
// the open screens follow the language, and a restart shows the same switches and language.
TEST(ShellBinary, SettingsAndTheLanguageSurviveARestart) {
    ScratchDir dir;
    ProcessResult first = RunGame(dir,
                                  {R"({"cmd":"tap","name":"BtnIcon"})", R"({"cmd":"wait","seconds":1})",
                                   R"({"cmd":"tree"})", R"({"cmd":"tap","name":"scSound"})",
                                   R"({"cmd":"tap","name":"scMusic"})", R"({"cmd":"tap","name":"btnLangEn"})",
                                   R"({"cmd":"tree"})", R"({"cmd":"prefs"})", R"({"cmd":"state"})"},
                                  {"--lang", "zh"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto a = first.answers();
    ASSERT_EQ(a.size(), 9u) << first.out;
    const json& before = a[2];
    EXPECT_TRUE(Active(before, "scSound/On"));
    EXPECT_FALSE(Active(before, "scSound/Off"));
    EXPECT_TRUE(Active(before, "scLang/MarkZh"));
    EXPECT_EQ(TextOf(before, "UiGameHome/BtnPlayGame/Text"), "开始游戏");
    EXPECT_EQ(TextOf(before, "UiSetting(Clone)/Content/Title"), "设置");
    EXPECT_NE(TextOf(before, "TxtVersion"), "");

    const json& after = a[6];
    EXPECT_TRUE(Active(after, "scSound/Off"));
    EXPECT_TRUE(Active(after, "scMusic/Off"));
    EXPECT_TRUE(Active(after, "scLang/MarkEn"));
    // The labels of the open screens, the home screen behind the window included, follow.
    EXPECT_EQ(TextOf(after, "UiGameHome/BtnPlayGame/Text"), "Play");
    EXPECT_EQ(TextOf(after, "UiSetting(Clone)/Content/Title"), "Settings");
    const json& prefs = a[7]["prefs"];
    EXPECT_EQ(prefs.value("_can_play_sound", -1), 0);
    EXPECT_EQ(prefs.value("_can_play_music", -1), 0);
    EXPECT_EQ(prefs.value("game_language", ""), "EN");
    EXPECT_EQ(a[8]["screens"], json::array({"UiGameHome", "UiSetting"}));

    // Restarted without --lang: the stored language and switches hold.
    ProcessResult second = RunGame(
        dir, {R"({"cmd":"tap","name":"BtnIcon"})", R"({"cmd":"wait","seconds":1})", R"({"cmd":"tree"})",
              R"({"cmd":"tap","name":"scSound"})", R"({"cmd":"tap","name":"closeBtn"})", R"({"cmd":"wait","seconds":1})",
              R"({"cmd":"prefs"})", R"({"cmd":"state"})"},
        {}, "second.jsonl");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto b = second.answers();
    ASSERT_EQ(b.size(), 8u) << second.out;
    EXPECT_TRUE(Active(b[2], "scSound/Off"));
    EXPECT_TRUE(Active(b[2], "scMusic/Off"));
    EXPECT_TRUE(Active(b[2], "scLang/MarkEn"));
    EXPECT_EQ(TextOf(b[2], "UiGameHome/BtnPlayGame/Text"), "Play");
    EXPECT_EQ(b[6]["prefs"].value("_can_play_sound", -1), 1);
    EXPECT_EQ(b[6]["prefs"].value("_can_play_music", -1), 0);
    EXPECT_EQ(b[7]["screens"], json::array({"UiGameHome"}));
}

// The two policy buttons open the addresses of the shell's settings; a headless run logs the
// page instead of starting a browser.
TEST(ShellBinary, ThePolicyButtonsOpenTheConfiguredPages) {
    const URLConfig& urls = URLConfig::Get();
    ASSERT_FALSE(urls.userPrivacy.empty());
    ASSERT_FALSE(urls.userAgreement.empty());
    ScratchDir dir;
    ProcessResult r = RunGame(dir, {R"({"cmd":"tap","name":"BtnIcon"})", R"({"cmd":"wait","seconds":1})",
                                    R"({"cmd":"tap","name":"btnYinSi"})", R"({"cmd":"tap","name":"btnYongHu"})"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto privacy = r.err.find("not opening " + urls.userPrivacy);
    const auto agreement = r.err.find("not opening " + urls.userAgreement);
    ASSERT_NE(privacy, std::string::npos) << r.err;
    ASSERT_NE(agreement, std::string::npos) << r.err;
    EXPECT_LT(privacy, agreement);
}

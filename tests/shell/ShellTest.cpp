// The loading scene and the bridge to the kit, in a headless world whose kit answers when the
// test says so; and the shell's small helpers.
#include "content/GameMainScene.h"
#include "content/LoadingScene.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/kit/AntiAddictionKit.h"
#include "engine/kit/KitStandIn.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "shell/GameCtrl.h"
#include "shell/TapSDKCtrl.h"
#include "shell/UILoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

// A kit that answers only when told, and counts what it was asked.
class ScriptedKit final : public Engine::AntiAddictionKit {
public:
    struct Log {
        int startUps = 0, enters = 0, leaves = 0, logouts = 0;
        std::string userId, clientId;
    };
    explicit ScriptedKit(Log& log) : m_log(log) {}
    void Init(const Config& config, ResultHandler onResult, ErrorHandler onError) override {
        m_log.clientId = config.clientId;
        m_onResult = std::move(onResult);
        m_onError = std::move(onError);
    }
    void StartUp(const std::string& userId, bool) override {
        ++m_log.startUps;
        m_log.userId = userId;
    }
    void EnterGame() override { ++m_log.enters; }
    void LeaveGame() override { ++m_log.leaves; }
    void Logout() override { ++m_log.logouts; }
    int CurrentUserAgeLimit() const override { return 8; }
    void Answer(int code) { m_onResult(code, ""); }
    void Fail() { m_onError("test"); }

private:
    Log& m_log;
    ResultHandler m_onResult;
    ErrorHandler m_onError;
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("plintor-shell-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Engine::PlayerPrefs::Open(m_dir);
        Engine::Random::InitState(9);
        Engine::Application::ResetQuit();
        TapSDKCtrl::Destroy();
        auto scripted = std::make_unique<ScriptedKit>(log);
        kit = scripted.get();
        Engine::AntiAddictionKit::SetCurrent(std::move(scripted));
    }
    void TearDown() override {
        runtime.reset();
        TapSDKCtrl::Destroy();
        Engine::AntiAddictionKit::SetCurrent(nullptr);
        Engine::Application::ResetQuit();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_dir);
    }
    void StartLoading() {
        runtime = std::make_unique<Engine::Runtime>();
        Content::RegisterLoadingScene(runtime->scenes());
        Content::RegisterGameMainScene(runtime->scenes());
        runtime->scenes().LoadScene(Content::kLoadingSceneName);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.f / 60.f);
    }
    std::string Scene() { return runtime->scenes().ActiveScene().name(); }
    float Fill() {
        UILoading* loading = UILoading::Instance;
        Engine::Image* bar = loading ? loading->imgBar.Get() : nullptr;
        return bar ? bar->fillAmount() : -1;
    }

    ScriptedKit::Log log;
    ScriptedKit* kit = nullptr;
    std::unique_ptr<Engine::Runtime> runtime;

private:
    std::filesystem::path m_dir;
};

// Nothing loads before the go-ahead, however long the kit takes; then the bar fills to 0.9 in
// 3 s, and the main scene takes over only after the last 0.33 s, though it was ready long before.
TEST_F(Shell, TheBarReachesTheMainSceneOnlyAfterTheGoAhead) {
    StartLoading();
    ASSERT_TRUE(UILoading::Instance);
    EXPECT_EQ(log.startUps, 1);
    EXPECT_TRUE(UILoading::StartupPending());
    Frames(600);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_FALSE(UILoading::Instance->trsImgBarRoot->activeSelf());
    EXPECT_EQ(log.enters, 0);

    kit->Answer(TapSDKCtrl::kLoginSuccess);
    EXPECT_EQ(log.enters, 1); // play time counts from the go-ahead
    EXPECT_TRUE(UILoading::Instance->trsImgBarRoot->activeSelf());
    Frames(90); // 1.5 s
    EXPECT_GT(Fill(), 0.3f);
    EXPECT_LT(Fill(), 0.9f);
    EXPECT_EQ(Scene(), "Loading");
    Frames(89); // 2.98 s: the main scene is built and waits
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_GE(UILoading::Instance->mAysncLoad->progress, 0.9f);
    EXPECT_TRUE(UILoading::StartupPending());
    Frames(1); // 3 s: the first fill is over
    EXPECT_NEAR(Fill(), 0.9f, 1e-4f);
    EXPECT_EQ(Scene(), "Loading");
    Frames(19); // 0.3 s into the last fill
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_GT(Fill(), 0.9f);
    Frames(5);
    EXPECT_EQ(Scene(), "GameMain");
    EXPECT_FALSE(UILoading::Instance);
    EXPECT_FALSE(UILoading::StartupPending());
}

// The start decodes the atlases the loading scene names before the others, so that its first
// frame waits for none: every picture of that frame comes from one of them.
TEST_F(Shell, TheLoadingSceneDrawsOnlyTheAtlasesItNamesForTheStart) {
    StartLoading();
    const std::vector<std::string> named = Content::LoadingSceneAtlases();
    int pictures = 0;
    for (const auto& root : runtime->scenes().ActiveScene().roots())
        for (const Engine::Image* image : root->GetComponentsInChildren<Engine::Image>()) {
            const auto& sprite = image->sprite();
            std::shared_ptr<Engine::SpriteAtlas> atlas = sprite ? sprite->atlas.lock() : nullptr;
            if (!atlas) continue; // a plain colour
            ++pictures;
            EXPECT_NE(std::find(named.begin(), named.end(), atlas->name()), named.end())
                << image->gameObject().name() << " draws from " << atlas->name();
        }
    EXPECT_GT(pictures, 0);
}

// A second go-ahead (the kit may repeat its code) neither counts play time again nor starts a
// second load of the main scene.
TEST_F(Shell, OnlyTheFirstGoAheadCounts) {
    StartLoading();
    kit->Answer(TapSDKCtrl::kLoginSuccess);
    Frames(30);
    auto load = UILoading::Instance->mAysncLoad;
    kit->Answer(TapSDKCtrl::kLoginSuccess);
    EXPECT_EQ(UILoading::Instance->mAysncLoad, load);
    EXPECT_EQ(log.enters, 1);
    Frames(200);
    EXPECT_EQ(Scene(), "GameMain");
    kit->Answer(TapSDKCtrl::kLoginSuccess); // during play
    Frames(10);
    EXPECT_EQ(Scene(), "GameMain");
    EXPECT_EQ(log.enters, 1);
}

// The ending codes, a kit error and the app's own quit all stop play time, log out once and
// quit, though the quit they cause calls the log-out again.
TEST_F(Shell, EveryWayOutLogsOutOnce) {
    struct Case {
        const char* what;
        std::function<void(ScriptedKit&)> end;
    };
    const Case cases[] = {
        {"1000", [](ScriptedKit& k) { k.Answer(TapSDKCtrl::kExited); }},
        {"1001", [](ScriptedKit& k) { k.Answer(TapSDKCtrl::kSwitchAccount); }},
        {"9002", [](ScriptedKit& k) { k.Answer(TapSDKCtrl::kRealNameStop); }},
        {"error", [](ScriptedKit& k) { k.Fail(); }},
        {"quit", [](ScriptedKit&) { Engine::Application::Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log = {};
        Engine::Application::ResetQuit();
        int letIn = 0;
        TapSDKCtrl::I().Init([&letIn] { ++letIn; });
        kit->Answer(TapSDKCtrl::kLoginSuccess);
        c.end(*kit);
        EXPECT_TRUE(Engine::Application::IsQuitRequested());
        TapSDKCtrl::I().LogoutGame(); // once more, as a window's button would
        EXPECT_EQ(log.logouts, 1);
        EXPECT_EQ(log.leaves, 1);
        EXPECT_EQ(letIn, 1);
    }
}

// The warnings and unknown codes leave play as it is.
TEST_F(Shell, WarningsAndUnknownCodesDoNotEndPlay) {
    StartLoading();
    for (int code : {TapSDKCtrl::kDurationLimit, 4321, -1}) {
        kit->Answer(code);
        Frames(2);
        EXPECT_FALSE(Engine::Application::IsQuitRequested()) << code;
        EXPECT_EQ(Scene(), "Loading") << code;
    }
    EXPECT_EQ(log.logouts, 0);
    EXPECT_FALSE(UILoading::StartupPending()); // the kit answered and withholds play
    kit->Answer(TapSDKCtrl::kLoginSuccess);    // a go-ahead after a warning still lets the player in
    Frames(230);
    EXPECT_EQ(Scene(), "GameMain");
}

// The user id: made once in the standard form and stored, then the same on every start; the
// client id handed to the kit is the setting.
TEST_F(Shell, TheUserIdIsStoredOnceAndTheClientIdIsTheSetting) {
    TapSDKCtrl::I().Init(nullptr);
    const std::string id = Engine::PlayerPrefs::GetString(TapSDKCtrl::kGuidKey);
    EXPECT_TRUE(TapSDKCtrl::IsGuid(id)) << id;
    EXPECT_EQ(log.userId, id);
    EXPECT_EQ(log.clientId.size(), 18u);
    EXPECT_EQ(TapSDKCtrl::I().GetAge(), 8);
    TapSDKCtrl::Destroy();
    TapSDKCtrl::I().Init(nullptr);
    EXPECT_EQ(log.userId, id);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(TapSDKCtrl::kGuidKey), id);

    const std::string a = TapSDKCtrl::NewGuid(), b = TapSDKCtrl::NewGuid();
    EXPECT_NE(a, b);
    EXPECT_TRUE(TapSDKCtrl::IsGuid(a));
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    for (const char* bad : {"", "not-a-guid", "0123456789AB-cdef-4123-8123-0123456789ab",
                            "01234567-89ab-4cde-8f01-23456789abcd0"})
        EXPECT_FALSE(TapSDKCtrl::IsGuid(bad)) << bad;
}

// The stand-in answers one frame after the start-up, with the code it was given.
TEST_F(Shell, TheStandInAnswersOnTheNextFrame) {
    auto standIn = std::make_unique<Engine::KitStandIn>();
    Engine::KitStandIn* stand = standIn.get();
    Engine::AntiAddictionKit::SetCurrent(std::move(standIn));
    EXPECT_EQ(stand->answerCode(), Engine::KitStandIn::kLetInCode);
    stand->SetAnswerCode(TapSDKCtrl::kDurationLimit);
    runtime = std::make_unique<Engine::Runtime>();
    std::vector<int> codes;
    stand->Init(
        {"client", true, false, false}, [&codes](int code, const std::string&) { codes.push_back(code); },
        nullptr);
    stand->StartUp("user", false);
    EXPECT_TRUE(codes.empty());
    Frames(1);
    EXPECT_EQ(codes, std::vector<int>{TapSDKCtrl::kDurationLimit});
    stand->EnterGame();
    EXPECT_TRUE(stand->playing());
    stand->Logout();
    EXPECT_FALSE(stand->playing());
    EXPECT_FALSE(stand->loggedIn());
    EXPECT_EQ(stand->calls(), (std::vector<std::string>{"Init", "StartUp", "EnterGame", "Logout"}));
}

TEST(GameCtrl, TimeAndNumberTexts) {
    EXPECT_EQ(GameCtrl::SecondsToMMSS(125), "02:05");
    EXPECT_EQ(GameCtrl::SecondsToMMSS(59), "00:59");
    EXPECT_EQ(GameCtrl::SecondsToMMSS(6000), "100:00");
    EXPECT_EQ(GameCtrl::SecondsToHHMM(3725, "时", "分"), "01时02分");
    EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(0), "零");
    EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(9), "九");
    EXPECT_EQ(GameCtrl::SwitchNumLower2Upper(10), "");
    using namespace std::chrono;
    const auto t = system_clock::time_point(seconds(1700000000)) + microseconds(123600);
    EXPECT_EQ(GameCtrl::ConvertDateTimeToUtc_13(t), 1700000000124);
}

TEST(GameCtrl, ClickDelaysCountDownByKey) {
    GameCtrl& ctrl = GameCtrl::Instance();
    ctrl.ResetClickDelay("a", 0.5f);
    ctrl.ResetClickDelay("b", 0.1f);
    ctrl.ResetClickDelay("a", 0.2f);
    EXPECT_EQ(ctrl.allClickKeys, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ctrl.IsClickDelay("a"));
    EXPECT_FALSE(ctrl.IsClickDelay("c"));
    GameCtrl::Destroy();
}

} // namespace

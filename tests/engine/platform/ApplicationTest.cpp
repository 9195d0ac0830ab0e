/*
 * Checks the process-wide services of Application: opening web addresses, quit listeners, the
 * system language and network reachability. Handlers, listeners and the quit flag are shared by
 * the whole process, so tests that set them put them back before they end. Addresses are tried
 * twice, first against a recording handler and then through a real child process found on PATH.
 * The language tests first map single locale names and then check which environment variable wins.
 */
#include "engine/platform/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EnvVar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using Engine::Application;
using Engine::SystemLanguage;

using TestSupport::EnvVar;

// Takes over OpenURL for as long as it lives and keeps the addresses it is given. The handler
// holds a pointer to this object, so the destructor has to clear it before the vector goes away.
struct RecordingOpener {
    std::vector<std::string> opened;
    RecordingOpener() {
        Application::SetOpenUrlHandler([this](const std::string& url) { opened.push_back(url); });
    }
    ~RecordingOpener() { Application::SetOpenUrlHandler({}); }
};

TEST(ApplicationOpenUrl, OnlyHttpAddressesGetThroughAndTheyArriveUnchanged) {
    // The scheme may be in capitals, the host may be an IP address with a port or non-ASCII text,
    // and shell characters may stand in the query.
    const std::string accepted[] = {
        "http://example.com",
        "https://www.example.com/privacy.html",
        "https://api.example.com/location/ip?ak=0123456789abcdefABCDEF0123456789&coor=bd09ll#top",
        "HTTPS://EXAMPLE.COM/",
        "http://127.0.0.1:8080/x",
        "https://例子.测试/路径?省=广东",
        "https://example.com/p?q=$(touch%20x);echo`id`|cat'\"&&",
    };
    // Among these are other schemes, a missing slash or colon, no host before the path or query,
    // blanks or line breaks inside, and text ahead of the scheme.
    const std::string refused[] = {
        "",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "http:/example.com",
        "http://",
        "https:///path",
        "http://?q",
        "example.com",
        " http://example.com",
        "http://exa mple.com",
        "http://example.com/\n--help",
        "-http://example.com",
        "httpx://example.com",
        "http//example.com",
        "xdg-open http://example.com",
    };
    RecordingOpener opener;
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        ASSERT_FALSE(opener.opened.empty()) << url;
        EXPECT_EQ(opener.opened.back(), url);
    }
    // Emptied so that the last check sees only what the refused addresses might have added.
    opener.opened.clear();
    for (const std::string& url : refused) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(opener.opened.empty());
}

// Stands in for xdg-open on PATH and records its arguments.
TEST(ApplicationOpenUrl, TheBrowserIsStartedWithTheAddressAsItsOnlyArgument) {
    // The process id keeps test runs going on at the same time out of each other's directory, and
    // remove_all clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("plintor-opener-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and the first argument to a temporary name and
        // renames it last. So once "args" exists it is complete, and the line on stdout has
        // already been printed.
        script << "#!/bin/sh\n"
                  "printf '%s\\n' \"$#\" \"$1\" > \"$FAKE_OPENER_DIR/args.tmp\"\n"
                  "echo 'the opener talks on stdout'\n"
                  "mv \"$FAKE_OPENER_DIR/args.tmp\" \"$FAKE_OPENER_DIR/args\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    EnvVar pathVar("PATH", path.c_str());
    EnvVar dirVar("FAKE_OPENER_DIR", dir.c_str());

    const std::string url = "https://example.com/p?a=1&b=$(touch%20" + dir.string() + "/pwned);c=`id`|x'\"";
    testing::internal::CaptureStdout();
    ASSERT_TRUE(Application::OpenURL(url));
    // OpenURL may return before the script has finished, so the test polls for its result for up
    // to five seconds. Capturing goes on until after the wait, or late output from the script
    // would be missed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string captured = testing::internal::GetCapturedStdout();

    std::ifstream in(dir / "args");
    std::string args{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The leading 1 is the argument count: the whole address, quotes and all, came through as one
    // argument.
    EXPECT_EQ(args, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(captured.find("the opener talks"), std::string::npos) << "the opener wrote into our stdout";
    fs::remove_all(dir);
}

TEST(ApplicationQuit, ListenersRunOnceAtTheFirstRequest) {
    // The quit flag outlives a test, so it is cleared at both ends.
    Application::ResetQuit();
    int first = 0, removedBefore = 0, removedDuring = 0, last = 0;
    int tokenRemovedDuring = 0;
    std::vector<int> tokens;
    tokens.push_back(Application::AddQuitListener([&] {
        ++first;
        // Quitting from inside a listener must not start the listeners again: first stays at 1
        // after this call and the second Quit below.
        Application::Quit(); // e.g. a kit bridge that logs out and quits
    }));
    int gone = Application::AddQuitListener([&] { ++removedBefore; });
    tokens.push_back(
        Application::AddQuitListener([&] { Application::RemoveQuitListener(tokenRemovedDuring); }));
    // The listener before this one captures the token by reference, so it sees the value assigned
    // here when it runs. It is registered earlier and removes this one mid-round, before its turn,
    // which leaves removedDuring at 0.
    tokenRemovedDuring = Application::AddQuitListener([&] { ++removedDuring; });
    tokens.push_back(Application::AddQuitListener([&] { ++last; }));
    Application::RemoveQuitListener(gone);

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(removedBefore, 0);
    EXPECT_EQ(removedDuring, 0);
    EXPECT_EQ(last, 1);

    // ResetQuit clears the request but keeps the listeners, so the next Quit runs them again and
    // first becomes 2.
    Application::ResetQuit();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_EQ(first, 2);
    // The listeners refer to this test's local variables and must be gone before it returns. The
    // two missing from tokens have already been removed.
    for (int t : tokens) Application::RemoveQuitListener(t);
    Application::ResetQuit();
}

TEST(ApplicationLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // For Chinese the script or region picks the variant, and the script wins: zh-Hant-CN is
    // Traditional despite CN. Elsewhere the region, the encoding after a dot and the modifier
    // after @ make no difference, nor do capitals, as ES_es shows. A language without a value of
    // its own, such as sw, gives Unknown.
    for (auto c : {Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                   Case{"zh_SG", SystemLanguage::ChineseSimplified},
                   Case{"zh-Hans", SystemLanguage::ChineseSimplified},
                   Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                   Case{"zh_HK.Big5HKSCS", SystemLanguage::ChineseTraditional},
                   Case{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
                   Case{"zh", SystemLanguage::Chinese},
                   Case{"en_US.UTF-8", SystemLanguage::English},
                   Case{"en_GB@euro", SystemLanguage::English},
                   Case{"C", SystemLanguage::English},
                   Case{"C.UTF-8", SystemLanguage::English},
                   Case{"POSIX", SystemLanguage::English},
                   Case{"ja_JP.eucJP", SystemLanguage::Japanese},
                   Case{"ko_KR", SystemLanguage::Korean},
                   Case{"pt_BR", SystemLanguage::Portuguese},
                   Case{"de_AT", SystemLanguage::German},
                   Case{"ES_es", SystemLanguage::Spanish},
                   Case{"ar_EG", SystemLanguage::Arabic},
                   Case{"th_TH", SystemLanguage::Thai},
                   Case{"id_ID", SystemLanguage::Indonesian},
                   Case{"ru_RU.KOI8-R", SystemLanguage::Russian},
                   Case{"fr_CA", SystemLanguage::French},
                   Case{"sw_KE", SystemLanguage::Unknown},
                   Case{"", SystemLanguage::Unknown}}) {
        EXPECT_EQ(Engine::LanguageFromLocale(c.locale), c.language)
            << c.locale << " gave " << Engine::SystemLanguageName(Engine::LanguageFromLocale(c.locale));
    }
}

// LANGUAGE comes before LC_ALL, then LC_MESSAGES, then LANG. LANGUAGE may be a list split by
// colons, and its first entry counts: zh_TW:en gives Traditional Chinese. In ":ko" the first entry
// is empty, so ko is passed over and LANG decides.
TEST(ApplicationLanguage, EnvironmentIsReadInGettextOrder) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        SystemLanguage expected;
    };
    for (auto c : {Case{"zh_TW:en", "fr_FR", "de_DE", "ja_JP", SystemLanguage::ChineseTraditional},
                   Case{"", "fr_FR.UTF-8", "de_DE", "ja_JP", SystemLanguage::French},
                   Case{nullptr, "", "de_DE", "ja_JP", SystemLanguage::German},
                   Case{nullptr, nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
                   Case{":ko", nullptr, nullptr, "ja_JP", SystemLanguage::Japanese},
                   Case{nullptr, nullptr, nullptr, nullptr, SystemLanguage::Unknown}}) {
        // Declared inside the loop so that each row has its own set of variables, which ends
        // before the next row begins.
        EnvVar a("LANGUAGE", c.language), b("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages),
            l("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected)
            << (c.language ? c.language : "-") << " / " << (c.lcAll ? c.lcAll : "-") << " / "
            << (c.lcMessages ? c.lcMessages : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

TEST(ApplicationReachability, AProviderReplacesTheSystemCheckUntilCleared) {
    Engine::NetworkReachability state = Engine::NetworkReachability::NotReachable;
    // The provider is asked anew at each call: changing state shows up at once without setting it
    // again. It refers to a local variable, so it has to be cleared before the test ends.
    Application::SetReachabilityProvider([&] { return state; });
    EXPECT_EQ(Application::internetReachability(), Engine::NetworkReachability::NotReachable);
    state = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_EQ(Application::internetReachability(), Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Application::SetReachabilityProvider({});
}

} // namespace

#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Arabic,
    Chinese, // Chinese without a script or region
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
    Unknown,
};

const char* SystemLanguageName(SystemLanguage language); // "ChineseSimplified", "English", ...

// The language of a POSIX locale name such as "zh_CN.UTF-8", "zh_TW", "zh_Hant", "pt_BR" or "C".
SystemLanguage LanguageFromLocale(std::string_view locale);

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Screen sleep settings beside a time-out in seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The running application: version, language, quitting, the system browser, screen sleep and the
// network state. Main thread only.
class Application {
public:
    static std::string version(); // the build's version, e.g. "0.1.0"

    // From the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set.
    static SystemLanguage systemLanguage();

    // Asks the loop to stop. The quit listeners run once, at the first request, so a listener may
    // call Quit itself.
    static void Quit();
    static bool IsQuitRequested();
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveQuitListener(int token);
    static void ResetQuit(); // forget a request (a new headless world, a test)

    // Opens an http:// or https:// address in the system's browser through SDL (on desktops SDL
    // starts the system's opener with the address as its one argument, no shell involved).
    // Anything else is refused. True when accepted.
    static bool OpenURL(const std::string& url);
    // Receives the accepted addresses instead of the browser (tests, headless runs); empty restores it.
    static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);
    static bool IsOpenableUrl(std::string_view url);

    // Seconds, SleepTimeout::NeverSleep or SleepTimeout::SystemSetting (the default). With SDL video up,
    // NeverSleep keeps the screen saver off; the window backend applies the setting when it starts.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    // ReachableViaLocalAreaNetwork when a non-loopback interface is up with an address.
    static NetworkReachability internetReachability();
    static void SetReachabilityProvider(std::function<NetworkReachability()> provider); // empty: the system
};

// The system clipboard when SDL video is up, else a clipboard private to the process.
class Clipboard {
public:
    static void Set(const std::string& text);
    static std::string Get();
};

} // namespace Engine

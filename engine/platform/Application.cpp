/*
 * Holds the application's process-wide state and connects it to the environment, SDL and
 * SystemServices. All of it sits in one AppState, which the static methods of Application and
 * Clipboard reach through State. Replaceable handlers for opening addresses and for reachability
 * are tried before the system's own. SDL is called only while its video subsystem is up; until
 * then settings and clipboard text are just stored.
 */
#include "engine/platform/Application.h"

#include "engine/platform/SystemServices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#ifndef PLINTOR_VERSION
#error "the build passes PLINTOR_VERSION"
#endif

namespace Engine {
namespace {

struct AppState {
    bool quitRequested = false;
    int nextToken = 0;
    std::vector<std::pair<int, std::function<void()>>> quitListeners;
    std::function<void(const std::string&)> openUrlHandler;
    std::function<NetworkReachability()> reachabilityProvider;
    int sleepTimeout = SleepTimeout::SystemSetting;
    std::string clipboard;
};

AppState& State() {
    // Built on first use, so it is ready even when called from another file's static
    // initialisation.
    static AppState state;
    return state;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Only s is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == prefix;
}

// The host of an http(s) address, for logs that must not carry paths or query strings.
std::string_view HostOf(std::string_view url) {
    // Needs an address that IsOpenableUrl accepted; without "://" the offset would be meaningless.
    url.remove_prefix(url.find("://") + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    // Drops a user name and password: user:pw@host:81 becomes host:81. The path was cut first, so
    // an @ inside it is not mistaken for this one.
    if (auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
    return url;
}

bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

const char* SystemLanguageName(SystemLanguage language) {
    // There is no default case, so the compiler can warn when a new language has no name here.
    switch (language) {
    case SystemLanguage::Arabic:
        return "Arabic";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Dutch:
        return "Dutch";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::Turkish:
        return "Turkish";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::Unknown:
        break;
    }
    return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@")); // drop the codeset and the modifier
    std::vector<std::string> parts;
    // The <= makes even an empty locale yield one empty part, which parts.front() below depends
    // on. "zh_Hant-TW" splits into zh, hant and tw.
    for (std::size_t start = 0; start <= locale.size();) {
        std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    const std::string& lang = parts.front();
    if (lang == "c" || lang == "posix" || lang == "en") return SystemLanguage::English;
    if (lang == "zh") {
        // The first telling part wins, so in "zh_Hant_CN" the script decides before the region and
        // the result is ChineseTraditional.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg" || p == "my") return SystemLanguage::ChineseSimplified;
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    // Indonesian is listed twice because "in" is the older code for "id".
    static const std::pair<const char*, SystemLanguage> codes[] = {
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& [code, language] : codes)
        if (lang == code) return language;
    return SystemLanguage::Unknown;
}

std::string Application::version() {
    return PLINTOR_VERSION;
}

SystemLanguage Application::systemLanguage() {
    // LANGUAGE is a colon-separated list of preferences: "pt_BR:en" gives Portuguese. Only the
    // first entry counts, even if it maps to Unknown; an empty first entry falls through to the
    // variables below.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        first = first.substr(0, first.find(':'));
        if (!first.empty()) return LanguageFromLocale(first);
    }
    // In POSIX order of precedence, with an empty variable treated as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

void Application::Quit() {
    auto& state = State();
    if (state.quitRequested) return;
    // Set before any listener runs, so a nested Quit returns at once instead of starting a second
    // round.
    state.quitRequested = true;
    auto listeners = state.quitListeners; // a listener may add or remove listeners
    for (auto& entry : listeners) {
        int token = entry.first;
        // A listener removed by an earlier one in this round is skipped, and one added during the
        // round is not in the copy, so it is not called.
        bool stillThere = std::any_of(state.quitListeners.begin(), state.quitListeners.end(),
                                      [token](const auto& other) { return other.first == token; });
        if (stillThere && entry.second) entry.second();
    }
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

int Application::AddQuitListener(std::function<void()> listener) {
    auto& state = State();
    // The increment comes first, so tokens start at 1 and a caller can use 0 for no listener.
    state.quitListeners.emplace_back(++state.nextToken, std::move(listener));
    return state.nextToken;
}

void Application::RemoveQuitListener(int token) {
    auto& listeners = State().quitListeners;
    // An unknown or already removed token changes nothing.
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void Application::ResetQuit() {
    // The listeners stay registered, so the next Quit calls them again.
    State().quitRequested = false;
}

bool Application::IsOpenableUrl(std::string_view url) {
    // The index just past the scheme, 8 or 7, which is where the host starts; 0 means neither
    // scheme matched.
    std::size_t schemeEnd = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (schemeEnd == 0 || schemeEnd == url.size()) return false;
    char first = url[schemeEnd];
    if (first == '/' || first == '?' || first == '#') return false; // no host
    // Refuses spaces and control characters anywhere in the address. Bytes from 0x80 up pass, as
    // they are compared unsigned.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // Logs only the length, since a refused address may hold private text.
        spdlog::warn("not opening an address that is not a plain http(s) address ({} characters)",
                     url.size());
        return false;
    }
    auto& state = State();
    if (state.openUrlHandler) {
        auto handler = state.openUrlHandler; // the handler may replace itself
        handler(url);
        return true;
    }
    spdlog::info("opening a page of {} in the browser", HostOf(url));
    return SystemServices::OpenInBrowser(url);
}

void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) {
    State().openUrlHandler = std::move(handler);
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}

void Application::SetSleepTimeout(int value) {
    // Stored even without video, so that the value can be read and applied later.
    State().sleepTimeout = value;
    if (!VideoUp()) return;
    // Every other value, including a time-out in seconds, leaves the screen saver enabled.
    if (value == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

NetworkReachability Application::internetReachability() {
    auto& provider = State().reachabilityProvider;
    return provider ? provider() : SystemServices::Reachability();
}

void Application::SetReachabilityProvider(std::function<NetworkReachability()> provider) {
    State().reachabilityProvider = std::move(provider);
}

void Clipboard::Set(const std::string& text) {
    // The private copy is kept in any case, so Get can still return the text when video is down.
    State().clipboard = text;
    if (VideoUp() && SDL_SetClipboardText(text.c_str()) != 0)
        spdlog::warn("clipboard: the system clipboard refused the text: {}", SDL_GetError());
}

std::string Clipboard::Get() {
    if (VideoUp()) {
        if (char* text = SDL_GetClipboardText()) {
            // SDL allocates this buffer for the caller, so it is copied before being released with
            // SDL_free.
            std::string result(text);
            SDL_free(text);
            return result;
        }
    }
    return State().clipboard;
}

} // namespace Engine

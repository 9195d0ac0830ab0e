/*
 * Takes the player through the anti-addiction kit before the game starts, and ends the session
 * when the kit refuses. Init hands over the callbacks and StartUp then sends the install's stored
 * identity; the kit's codes arrive in OnResult, which lets the player in, quits or opens a health
 * warning. The flags m_letIn and m_loggedOut make entering and leaving happen once per Init. The
 * single instance is built on first use and lasts until Destroy.
 */
#include "shell/TapSDKCtrl.h"

#include "engine/kit/AntiAddictionKit.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/ui/UIManager.h"
#include "shell/UITapTapHealthTip.h"
#include "shell/URLConfig.h"

#include <cctype>
#include <random>

#include <spdlog/spdlog.h>

namespace {

// Hands out the owning pointer itself, so that Destroy can empty it and a later I() can build a
// fresh controller.
std::unique_ptr<TapSDKCtrl>& Instance() {
    static std::unique_ptr<TapSDKCtrl> instance;
    return instance;
}

bool IsClientId(const std::string& id) {
    if (id.size() != 18) return false;
    // Read as unsigned char because std::isdigit is undefined for negative values, which a plain
    // char may hold.
    for (unsigned char c : id)
        if (!std::isdigit(c) && !(c >= 'a' && c <= 'z')) return false;
    return true;
}

void OpenHealthTip(UITapTapHealthTip::E_HealthTipType type) {
    NoxUtils::UIManager* windows = NoxUtils::UIManager::Instance;
    UITapTapHealthTip* tip = windows ? windows->GetWindow<UITapTapHealthTip>(true) : nullptr;
    if (!tip) {
        spdlog::warn("the kit asked for its health warning, but this scene has no window for it");
        return;
    }
    tip->Open(type);
}

} // namespace

// m_alive holds the only lasting shared pointer to this object's address. The kit's callbacks keep
// weak copies, which expire with the controller. A malformed client id is only logged here.
TapSDKCtrl::TapSDKCtrl()
    : gameIdentifier(URLConfig::Get().clientId_taptap), m_alive(std::make_shared<TapSDKCtrl*>(this)) {
    if (!IsClientId(gameIdentifier))
        spdlog::warn("the store platform's client id is not 18 lowercase letters and digits "
                     "(clientId_taptap in config/URLConfig)");
}

TapSDKCtrl::~TapSDKCtrl() {
    // The quit listener captures a bare this, so it has to go before the object does.
    if (m_quitToken) Engine::Application::RemoveQuitListener(m_quitToken);
}

TapSDKCtrl& TapSDKCtrl::I() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<TapSDKCtrl>();
    return *instance;
}

void TapSDKCtrl::Destroy() {
    Instance().reset();
}

void TapSDKCtrl::Init(std::function<void()> callback) {
    succCall = std::move(callback);
    // A new start-up (a new session of the app): the kit is asked afresh.
    m_letIn = m_answered = m_loggedOut = false;
    // Added only once, so a repeated Init does not stack listeners.
    if (!m_quitToken) m_quitToken = Engine::Application::AddQuitListener([this] { LogoutGame(); });
    Engine::AntiAddictionKit::Config config{gameIdentifier, useTimeLimit, usePaymentLimit, showSwitchAccount};
    std::weak_ptr<TapSDKCtrl*> alive = m_alive;
    Engine::AntiAddictionKit::Current().Init(
        config,
        [alive](int code, const std::string&) {
            if (auto self = alive.lock()) (*self)->OnResult(code);
        },
        [alive](const std::string& message) {
            spdlog::error("the anti-addiction kit failed: {}", message);
            if (auto self = alive.lock()) {
                (*self)->m_answered = true;
                (*self)->LogoutGame();
            }
        });
    // Comes last, because the kit's answer needs the callbacks, the cleared flags and succCall in
    // place.
    StartUp();
}

void TapSDKCtrl::StartUp() {
    // The same identity is sent at each start; a new one is made only when none is stored.
    std::string userId = Engine::PlayerPrefs::GetString(kGuidKey, "");
    if (userId.empty()) {
        userId = NewGuid();
        // Written with the frame's own save, on the store's thread, at the end of this frame: the
        // first frame of a first start does not wait for the disk.
        Engine::PlayerPrefs::SetString(kGuidKey, userId);
    }
    Engine::AntiAddictionKit::Current().StartUp(userId, false);
}

void TapSDKCtrl::OnResult(int code) {
    spdlog::info("anti-addiction kit: code {}", code);
    // Set for every code, including those the switch below ignores.
    m_answered = true;
    switch (code) {
    case kLoginSuccess:
        LoginGame();
        break;
    case kExited:
    case kSwitchAccount:
    case kRealNameStop:
        LogoutGame();
        break;
    case kPeriodRestrict:
        OpenHealthTip(UITapTapHealthTip::E_HealthTipType::OverTime);
        break;
    case kDurationLimit:
        OpenHealthTip(UITapTapHealthTip::E_HealthTipType::Tip);
        break;
    default:
        break;
    }
}

void TapSDKCtrl::LoginGame() {
    // A second go-ahead would start a second load of the main scene: only the first counts.
    if (m_letIn || m_loggedOut) return;
    // Set before succCall runs, so a go-ahead that arrives during it is turned away.
    m_letIn = true;
    StartReportGameTime();
    if (succCall) succCall();
}

void TapSDKCtrl::LogoutGame() {
    if (m_loggedOut) return;
    // Set before quitting, because the quit listener calls this method again; the second call then
    // returns at once instead of asking to quit once more.
    m_loggedOut = true;
    StopReportGameTime();
    Engine::AntiAddictionKit::Current().Logout();
    Engine::Application::Quit();
}

int TapSDKCtrl::GetAge() const {
    return Engine::AntiAddictionKit::Current().CurrentUserAgeLimit();
}

void TapSDKCtrl::StartReportGameTime() {
    Engine::AntiAddictionKit::Current().EnterGame();
}

void TapSDKCtrl::StopReportGameTime() {
    Engine::AntiAddictionKit::Current().LeaveGame();
}

std::string TapSDKCtrl::NewGuid() {
    // An install's identity follows no game seed: it comes from the system's entropy.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        int v = nibble(device);
        if (i == 12) v = 4;           // version 4: random
        // Keeps the two low bits and sets the top bit, giving 8, 9, a or b: 14 & 3 is 2, and 8 | 2
        // is 10, written as 'a'.
        if (i == 16) v = 8 | (v & 3); // the standard variant
        // The dash goes in before digits 8, 12, 16 and 20, giving groups of 8-4-4-4-12. With the
        // dashes counted they stand at positions 8, 13, 18 and 23 of 36 characters, which is where
        // IsGuid looks for them.
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kHex[v];
    }
    return id;
}

// Checks the shape only: length, dashes and lowercase hex digits as NewGuid writes them. Uppercase
// letters fail, and the version and variant digits are not examined.
bool TapSDKCtrl::IsGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

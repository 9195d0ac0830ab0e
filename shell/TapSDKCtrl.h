#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The bridge to the store platform's anti-addiction kit (Engine::AntiAddictionKit::Current()):
// starts it with the game's client id and a stable per-install user id, lets the player in on its
// go-ahead, opens the health warning for its two warning codes, and logs out and quits on the
// codes that end play, on a kit error and when the app quits. Main thread only.
class TapSDKCtrl {
public:
    // The kit's result codes.
    static constexpr int kLoginSuccess = 500;
    static constexpr int kExited = 1000;
    static constexpr int kSwitchAccount = 1001;
    static constexpr int kPeriodRestrict = 1030;
    static constexpr int kDurationLimit = 1095;
    static constexpr int kRealNameStop = 9002;
    // The stored user id handed to the kit, made once per install.
    static constexpr const char* kGuidKey = "GUID_TAPTAP";

    std::string gameIdentifier; // the client id: the setting URLConfig.clientId_taptap
    bool useTimeLimit = true;
    bool usePaymentLimit = false;
    bool showSwitchAccount = false;
    std::function<void()> succCall;

    TapSDKCtrl();
    ~TapSDKCtrl();
    TapSDKCtrl(const TapSDKCtrl&) = delete;
    TapSDKCtrl& operator=(const TapSDKCtrl&) = delete;

    // The instance, made on first use.
    static TapSDKCtrl& I();
    // Forgets the instance (a new world, a test); its quit handler goes with it.
    static void Destroy();

    // Keeps `callback`, logs out when the app quits, starts the kit and hands it the user id.
    void Init(std::function<void()> callback);
    // What the result handler does with `code` (the kit calls it; public for the kit's tests).
    void OnResult(int code);
    // Play time starts; the first go-ahead calls succCall, later ones are ignored.
    void LoginGame();
    // Play time stops, the kit logs out and the app quits. Once: a second call (the quit it causes
    // calls it again) does nothing.
    void LogoutGame();
    int GetAge() const;

    bool letIn() const { return m_letIn; }
    bool answered() const { return m_answered; } // the kit has sent a result or an error
    bool loggedOut() const { return m_loggedOut; }

    // A new random identifier in the standard 36-character form (version 4): 32 lowercase
    // hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
    static std::string NewGuid();
    static bool IsGuid(std::string_view text);

private:
    void StartUp();
    void StartReportGameTime();
    void StopReportGameTime();

    int m_quitToken = 0;
    bool m_letIn = false;
    bool m_answered = false;
    bool m_loggedOut = false;
    // Kit answers hold this weakly: an answer that outlives the bridge does nothing.
    std::shared_ptr<TapSDKCtrl*> m_alive;
};

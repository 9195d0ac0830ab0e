#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The store platform's anti-addiction kit as the game sees it: it is started with the game's
// client id and switches, then with a user id; it decides whether that user may play now and
// says so through integer result codes; it is told when play time starts and stops, can log the
// user out and knows the user's age limit. Results and errors arrive on the main thread.
//
// The game reaches the installed kit through Current(). Without a platform kit that is the
// stand-in (KitStandIn), which answers like the platform's kit would.
class AntiAddictionKit {
public:
    struct Config {
        std::string clientId;
        bool useTimeLimit = true;
        bool usePaymentLimit = false;
        bool showSwitchAccount = false;
    };
    using ResultHandler = std::function<void(int code, const std::string& extras)>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    virtual ~AntiAddictionKit() = default;

    // Keeps the settings and the handlers; nothing is reported yet.
    virtual void Init(const Config& config, ResultHandler onResult, ErrorHandler onError) = 0;
    // Starts the check for `userId`; the answer comes later through the result handler.
    virtual void StartUp(const std::string& userId, bool useTapLogin) = 0;
    // Play time starts / stops counting.
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;
    virtual void Logout() = 0;
    // The current user's age limit (the kit's own scale; -1 when unknown).
    virtual int CurrentUserAgeLimit() const = 0;

    // The installed kit: the stand-in unless a platform kit was installed.
    static AntiAddictionKit& Current();
    // Installs `kit` (null puts back a fresh stand-in).
    static void SetCurrent(std::unique_ptr<AntiAddictionKit> kit);
};

} // namespace Engine

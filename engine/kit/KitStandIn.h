#pragma once
#include "engine/kit/AntiAddictionKit.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The kit of a build without the store platform (desktop, tests, the web). It answers a start-up
// with one result code, one frame later on the main thread, as the platform's kit answers
// through its callback: 500 (the player may play) unless told otherwise. The answer comes from
// SetAnswerCode (the app's --kit-code), else the settings asset "config/KitStandIn"
// ({"answerCode": 500, "ageLimit": -1}), else 500. An answer code of 0 reports an error instead.
// It keeps what it was told, so tests and logs can see the calls.
class KitStandIn final : public AntiAddictionKit {
public:
    static constexpr int kLetInCode = 500;
    static constexpr int kErrorCode = 0;

    KitStandIn();
    ~KitStandIn() override;

    void Init(const Config& config, ResultHandler onResult, ErrorHandler onError) override;
    void StartUp(const std::string& userId, bool useTapLogin) override;
    void EnterGame() override;
    void LeaveGame() override;
    void Logout() override;
    int CurrentUserAgeLimit() const override { return m_ageLimit; }

    // The code the next start-up is answered with.
    void SetAnswerCode(int code) { m_answerCode = code; }
    int answerCode() const { return m_answerCode; }

    const Config& config() const { return m_config; }
    const std::string& userId() const { return m_userId; }
    bool playing() const { return m_playing; } // between EnterGame and LeaveGame
    bool loggedIn() const { return !m_userId.empty(); }
    // "Init", "StartUp", "EnterGame", "LeaveGame", "Logout" in the order they came.
    const std::vector<std::string>& calls() const { return m_calls; }

private:
    void Deliver(int code);

    Config m_config;
    ResultHandler m_onResult;
    ErrorHandler m_onError;
    int m_answerCode = kLetInCode;
    int m_ageLimit = -1;
    std::string m_userId;
    bool m_playing = false;
    std::vector<std::string> m_calls;
    // Answers scheduled for the next frame hold this weakly, so they die with the kit.
    std::shared_ptr<KitStandIn*> m_alive;
};

} // namespace Engine

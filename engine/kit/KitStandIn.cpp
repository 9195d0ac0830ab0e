/*
 * Plays the part of the platform kit by recording each call and answering StartUp with a preset
 * code. Init stores the handlers, StartUp schedules the answer, and Deliver passes it to one of
 * them, so Init has to come before StartUp for an answer to be heard.
 */
#include "engine/kit/KitStandIn.h"

#include "engine/assets/Resources.h"
#include "engine/async/Calls.h"

#include <spdlog/spdlog.h>

namespace Engine {

KitStandIn::KitStandIn() : m_alive(std::make_shared<KitStandIn*>(this)) {
    if (auto settings = Resources::LoadSettings("config/KitStandIn")) {
        m_answerCode = settings->Value<int>("answerCode", kLetInCode);
        m_ageLimit = settings->Value<int>("ageLimit", -1);
    }
}

KitStandIn::~KitStandIn() = default;

void KitStandIn::Init(const Config& config, ResultHandler onResult, ErrorHandler onError) {
    m_calls.push_back("Init");
    m_config = config;
    m_onResult = std::move(onResult);
    m_onError = std::move(onError);
}

void KitStandIn::StartUp(const std::string& userId, bool /*useTapLogin*/) {
    m_calls.push_back("StartUp");
    m_userId = userId;
    // Copied now, so a later SetAnswerCode does not change an answer already on its way.
    const int code = m_answerCode;
    spdlog::info("kit stand-in: start-up; it answers {} on the next frame", code);
    std::weak_ptr<KitStandIn*> alive = m_alive;
    auto deliver = [alive, code] {
        // The lock fails once the kit is destroyed, and the answer is then dropped instead of
        // reaching a dead object.
        if (auto self = alive.lock()) (*self)->Deliver(code);
    };
    if (Runtime::TryCurrent())
        Calls::Current().After(0, deliver);
    else
        deliver(); // no frames run: answer at once
}

void KitStandIn::Deliver(int code) {
    if (code == kErrorCode) {
        if (m_onError) m_onError("the kit stand-in was set to fail");
        return;
    }
    if (m_onResult) m_onResult(code, "");
}

void KitStandIn::EnterGame() {
    m_calls.push_back("EnterGame");
    m_playing = true;
}

void KitStandIn::LeaveGame() {
    m_calls.push_back("LeaveGame");
    m_playing = false;
}

void KitStandIn::Logout() {
    m_calls.push_back("Logout");
    m_playing = false;
    m_userId.clear();
}

} // namespace Engine

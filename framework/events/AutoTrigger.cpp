/*
 * Keeps a list of names shared between the object and one coroutine; the constructor starts that
 * coroutine, and it empties the list a single time.
 */
#include "framework/events/AutoTrigger.h"

#include "engine/async/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace {
// The pointer is taken by value, so the coroutine holds its own share and can still clear the list
// after the AutoTrigger is destroyed.
Engine::Coroutine ClearAtEndOfFrame(std::shared_ptr<std::vector<std::string>> caches) {
    co_await Engine::EndOfFrame{};
    caches->clear();
}
} // namespace

AutoTrigger::AutoTrigger(Engine::GameObject& owner)
    : _boolCaches(std::make_shared<std::vector<std::string>>()) {
    mono = owner.GetComponent<Engine::Behaviour>();
    if (!mono) {
        spdlog::warn("AutoTrigger: {} has no behaviour to run on; its flags are never cleared", owner.name());
        return;
    }
    mono->StartCoroutine(ClearAtEndOfFrame(_boolCaches));
}

void AutoTrigger::SetTrigger(const std::string& name) {
    // The lookup first keeps a name from being stored twice.
    if (!GetTrigger(name)) _boolCaches->push_back(name);
}

bool AutoTrigger::GetTrigger(const std::string& name) const {
    return std::find(_boolCaches->begin(), _boolCaches->end(), name) != _boolCaches->end();
}

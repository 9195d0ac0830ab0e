#pragma once
// A behaviour that writes every lifecycle call it gets into a shared log, and can run a
// hook inside Update or LateUpdate. Shared by the core and async tests.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace EngineTest {

using Log = std::vector<std::string>;

// The calls logged since the last look, and a fresh start.
inline Log Take(Log& log) {
    return std::exchange(log, {});
}

class Probe : public Engine::Behaviour {
public:
    Probe(Log* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}

    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onLateUpdate;
    std::function<void(Probe&)> onAwake;

    void Awake() override {
        Note("Awake");
        Run(onAwake);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        Run(onUpdate);
    }
    void LateUpdate() override {
        Note("LateUpdate");
        Run(onLateUpdate);
    }
    // Only its hooks change anything.
    double NextChangeIn() const override { return onUpdate || onLateUpdate ? 0 : kNever; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) {
        if (m_log) m_log->push_back(m_tag + "." + what);
    }
    const std::string& tag() const { return m_tag; }

private:
    // Runs a copy, so that a hook may replace or clear itself.
    void Run(const std::function<void(Probe&)>& hook) {
        if (auto copy = hook) copy(*this);
    }

    Log* m_log;
    std::string m_tag;
};

} // namespace EngineTest

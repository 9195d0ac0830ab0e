#pragma once
#include "app/AutomationRunner.h"
#include "tests/support/GameWorld.h"

namespace AppTest {

// Runs automation commands on a headless world in the test's own process.
class WorldHost : public App::AutomationHost {
public:
    explicit WorldHost(TestSupport::GameWorld& world) : m_world(world) {}
    bool StepFrame() override {
        m_world.Frames(1);
        return true;
    }
    bool Screenshot(const std::filesystem::path&) override { return false; }
    void Quit() override {}

private:
    TestSupport::GameWorld& m_world;
};

} // namespace AppTest

#pragma once
// A headless main scene for the HUD and home screen tests: fresh player data, the screens of
// the registry, button presses and the sounds they made.
#include "core/board/BoardRoot.h"
#include "core/run/GameManager.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "model/GameConfig.h"
#include "progress/GameData.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ScreenTest {

// The player data of an earlier test would otherwise survive into this one.
struct FreshPlayerData {
    FreshPlayerData() { Block::GameData::Destroy(); }
};

class ScreenWorld : public ::testing::Test {
protected:
    Block::UIRoot& Root() { return *Block::UIRoot::Ins; }
    Block::GameData& Data() { return Block::GameData::Instance(); }
    Block::GameLevelConfig& Run() { return Block::GameManager::Instance->levelConfig; }

    // A run started by the home screen's play button (or, from a run, as the settlement's
    // play-again does), with its first pieces grown into their slots.
    void StartRun() {
        Engine::GameObject& home = Root().uiGameHome->gameObject();
        if (home.activeSelf())
            Press(home, "BtnPlayGame");
        else
            Block::GameManager::Instance->PlayGame();
        world.Advance(1.f);
    }

    // Presses a button the way a click reaches the screen's listeners.
    void Press(Engine::GameObject& screen, const char* name) {
        Engine::GameObject* button = screen.FindDeep(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        button->GetComponent<Engine::Button>()->onClick().Invoke();
    }

    // A finger tap on the middle of an object, through the event system.
    void Tap(Engine::GameObject& target) {
        Engine::Vector3 p = target.transform().position();
        Engine::Input::QueuePointer(Engine::PointerAction::Down, {p.x, p.y});
        world.Frames(1);
        Engine::Input::QueuePointer(Engine::PointerAction::Up, {p.x, p.y});
        world.Frames(1);
    }

    // The sounds played since the last call, by clip name.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> played;
        if (auto* audio = Engine::NullAudioDevice::Active()) {
            for (const auto& e : audio->events())
                if (e.kind == Engine::NullAudioDevice::Kind::Play) played.push_back(e.clip);
            audio->ClearEvents();
        }
        return played;
    }

    FreshPlayerData fresh;
    TestSupport::GameWorld world;
};

} // namespace ScreenTest

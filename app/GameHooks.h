#pragma once
#include "app/AutomationRunner.h"
#include "app/Options.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneManager;
}

namespace App {

// How the game plugs into the app. Everything is optional: with no hooks the app opens the
// engine's demo scene.
struct GameHooks {
    // Registers the game's scenes (the demo scene is registered already).
    std::function<void(Engine::SceneManager& scenes, const AppOptions& options)> registerScenes;
    std::string firstScene; // the scene opened at start; empty opens the demo scene
    // The sprite atlases the first scene draws: they decode before the others at start.
    std::vector<std::string> firstAtlases;
    // While true, the first scene is still starting the game (a loading scene on its way to the
    // main one): scripts and the bot wait, and --frames / --seconds do not count yet. Empty: the
    // first scene is ready at once.
    std::function<bool()> startupPending;
    // Adds the game's automation commands and "state" fields.
    std::function<void(AutomationRunner& runner)> addAutomation;
    // Plays `runs` runs by itself and prints its summary on stdout; returns the exit code.
    // Empty while the game has no bot: --bot is then refused.
    std::function<int(int runs, AutomationRunner& runner)> runBot;
    // What a run reached, for --record and --replay (the store is added by the app).
    std::function<nlohmann::json()> outcome;
};

} // namespace App

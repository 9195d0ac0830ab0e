#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class SceneManager;
}

namespace Content {

inline constexpr const char* kGameMainSceneName = "GameMain";

// Registers the main scene: the canvas, the registry, the board and its templates.
void RegisterGameMainScene(Engine::SceneManager& scenes);

// The automation view of the game: the run's counters and the board's colour states.
nlohmann::json RunState();
nlohmann::json BoardState();
// The three slots, left to right: {matrix, state, dir, empty, grey}.
nlohmann::json SlotsState();

} // namespace Content

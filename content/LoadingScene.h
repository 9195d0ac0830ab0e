#pragma once
#include <string>
#include <vector>

namespace Engine {
class SceneManager;
}

namespace Content {

inline constexpr const char* kLoadingSceneName = "Loading";

// Registers the loading scene: the title, the progress bar, the loader and the window of the
// anti-addiction warning. It loads the main scene once the kit lets the player in.
void RegisterLoadingScene(Engine::SceneManager& scenes);
// The sprite atlases its first frame draws, which the start decodes before the others.
std::vector<std::string> LoadingSceneAtlases();

} // namespace Content

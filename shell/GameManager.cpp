/*
 * Registers the shell's scene component as the static Instance and carries out its hooks for
 * unlocking touches and loading a scene.
 */
#include "shell/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/ui/UIManager.h"

#include <spdlog/spdlog.h>

void GameManager::Awake() {
    Instance = this;
    hasInited = true;
}

void GameManager::OnDestroy() {
    // Another component may have registered since, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

void GameManager::StartGame() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->LockUserTouch(false);
}

void GameManager::GoToCollectScene() {
    if (!Engine::Runtime::Current().scenes().LoadScene("GameCollect"))
        spdlog::warn("this build has no scene 'GameCollect'");
}

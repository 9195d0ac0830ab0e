#include "app/GameSetup.h"
#include "app/Bot.h"
#include "app/DragPiece.h"
#include "app/ItemsState.h"
#include "app/RewardsState.h"
#include "app/ScreensState.h"

#include "content/GameMainScene.h"
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "framework/i18n/I18N.h"

#include <spdlog/spdlog.h>

namespace App {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.registerScenes = [](Engine::SceneManager& scenes, const AppOptions& options) {
        if (!options.lang.empty() && !NoxUtils::I18n::I18N::OverrideLanguage(options.lang))
            spdlog::warn("unknown language '{}'; the device language is used", options.lang);
        Content::RegisterGameMainScene(scenes);
    };
    hooks.firstScene = Content::kGameMainSceneName;
    hooks.addAutomation = [](AutomationRunner& runner) {
        AddDragPieceCommand(runner);
        runner.AddStateField("run", []() -> std::optional<Json> {
            auto run = Content::RunState();
            if (run.is_null()) return std::nullopt;
            return run;
        });
        runner.AddStateField("board", []() -> std::optional<Json> {
            if (!Block::GameManager::Instance) return std::nullopt; // not in the main scene
            return Content::BoardState();
        });
        AddScreensStateFields(runner);
        runner.AddStateField("slots", []() -> std::optional<Json> {
            auto slots = Content::SlotsState();
            if (slots.is_null()) return std::nullopt;
            return slots;
        });
        runner.AddStateField("savedRun", []() -> std::optional<Json> {
            if (!Block::GameManager::Instance) return std::nullopt; // not in the main scene
            return Json(Block::RunSave::Exists());
        });
        AddItemsStateFields(runner);
        AddRewardsStateFields(runner);
    };
    hooks.runBot = RunBot;
    hooks.outcome = [] {
        if (!Block::GameManager::Instance) return nlohmann::json::object();
        return nlohmann::json{{"board", Content::BoardState()}, {"run", Content::RunState()}};
    };
    return hooks;
}

} // namespace App

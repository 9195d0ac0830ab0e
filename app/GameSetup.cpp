#include "app/GameSetup.h"
#include "app/Bot.h"
#include "app/DragPiece.h"
#include "app/ItemsState.h"
#include "app/RewardsState.h"
#include "app/ScreensState.h"

#include "content/GameMainScene.h"
#include "content/LoadingScene.h"
#include "core/guide/BlockGuide.h"
#include "core/run/GameManager.h"
#include "core/run/RunSave.h"
#include "engine/kit/AntiAddictionKit.h"
#include "engine/kit/KitStandIn.h"
#include "framework/i18n/I18N.h"
#include "shell/UILoading.h"

#include <charconv>

#include <spdlog/spdlog.h>

namespace App {

namespace {

// --kit-code: the code the kit stand-in answers this run with. Without it, a fresh stand-in
// answers as its settings say.
void SetUpKit(const AppOptions& options) {
    auto standIn = std::make_unique<Engine::KitStandIn>();
    if (options.kitCode) {
        const std::string& text = *options.kitCode;
        int code = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        if (error == std::errc() && end == text.data() + text.size())
            standIn->SetAnswerCode(code);
        else
            spdlog::warn("--kit-code '{}' is not a whole number; the kit stand-in answers {}", text,
                         standIn->answerCode());
    }
    Engine::AntiAddictionKit::SetCurrent(std::move(standIn));
}

} // namespace

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.registerScenes = [](Engine::SceneManager& scenes, const AppOptions& options) {
        if (!options.lang.empty() && !NoxUtils::I18n::I18N::OverrideLanguage(options.lang))
            spdlog::warn("unknown language '{}'; the device language is used", options.lang);
        SetUpKit(options);
        Content::RegisterLoadingScene(scenes);
        Content::RegisterGameMainScene(scenes);
    };
    hooks.firstScene = Content::kLoadingSceneName;
    hooks.firstAtlases = Content::LoadingSceneAtlases();
    hooks.startupPending = [] { return UILoading::StartupPending(); };
    hooks.addAutomation = [](AutomationRunner& runner) {
        AddDragPieceCommand(runner);
        runner.AddStateField("run", []() -> std::optional<Json> {
            // A null JSON is turned into nullopt so that the field counts as absent instead of
            // holding a null value.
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
        runner.AddStateField("guideId", []() -> std::optional<Json> {
            if (!Block::BlockGuide::I) return std::nullopt; // not in the main scene
            return Block::BlockGuide::I->guideId;
        });
        AddRewardsStateFields(runner);
    };
    hooks.runBot = RunBot;
    hooks.outcome = [] {
        // Gives an empty object rather than null, because the recorder's End and the replay's
        // Compare walk the outcome key by key; an empty object simply adds nothing to either.
        if (!Block::GameManager::Instance) return nlohmann::json::object();
        return nlohmann::json{{"board", Content::BoardState()}, {"run", Content::RunState()}};
    };
    return hooks;
}

} // namespace App

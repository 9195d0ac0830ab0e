/*
 * Gives the board a set of screen callbacks as captureless lambdas, so that it can drive the HUD,
 * home page, tips, dialogs and settlement through plain hooks. Each hook finds its screen at the
 * moment of the call and copes when there is none: the void hooks do nothing, the bool hooks
 * return false, and the HUD area hook returns null. The effects' landing places work differently.
 * They are read once, from the screens passed in, so the HUD, its score text and its diamond
 * button must be set before this runs.
 */
#include "content/BoardWiring.h"

#include "core/board/BoardRoot.h"
#include "core/effects/EffectsManager.h"
#include "engine/core/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "screens/UiGameReviveTips.h"
#include "screens/UiGameSettle.h"
#include "screens/UiGameStateTips.h"
#include "screens/UiPlaying.h"
#include "screens/UiUseItemTips.h"
#include "widgets/UIRollNumber.h"

namespace Content {

using Block::UIRoot;

void WireBoardToScreens(Block::BoardRoot& board, Block::EffectsManager& effects, Block::UIRoot& screens) {
    Block::BoardScreens& hooks = board.screens;
    hooks.startHud = [] {
        if (UIRoot::Ins && UIRoot::Ins->uiPlaying) UIRoot::Ins->uiPlaying->StartGame();
    };
    hooks.showHome = [] {
        // Hiding the HUD and showing the home page are tested separately, so the HUD is still
        // hidden when there is no home page.
        if (UIRoot::Ins && UIRoot::Ins->uiPlaying) UIRoot::Ins->uiPlaying->gameObject().SetActive(false);
        if (UIRoot::Ins && UIRoot::Ins->uiGameHome) UIRoot::Ins->uiGameHome->ShowUi();
    };
    hooks.showTip = [](const std::string& text, const std::string& sound) {
        Block::UiGameStateTips* tip = UIRoot::Ins ? UIRoot::Ins->uiGameStateTips.Get() : nullptr;
        if (!tip) return false;
        tip->ShowTips(text, nullptr, sound);
        return true;
    };
    hooks.offerItem = [](int num, const Block::BoardScreens::Action& declined) {
        // This window comes from the window manager, not the screen registry. When false is
        // returned, declined has not been handed to anyone, so the caller must carry on by itself.
        NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance;
        Block::UiUseItemTips* tips = ui ? ui->GetWindow<Block::UiUseItemTips>(true) : nullptr;
        if (!tips) return false;
        tips->Open(num, declined);
        return true;
    };
    hooks.offerRevive = [](const Block::BoardScreens::Action& declined,
                           const Block::BoardScreens::Action& revived) {
        Block::UiGameReviveTips* revive = UIRoot::Ins ? UIRoot::Ins->uiGameReviveTips.Get() : nullptr;
        if (!revive) return false;
        revive->ShowOverTips(declined, revived);
        return true;
    };
    hooks.showSettlement = [] {
        Block::UiGameSettle* settle = UIRoot::Ins ? UIRoot::Ins->uiGameSettle.Get() : nullptr;
        if (!settle) return false;
        settle->ShowSettleMsgUi();
        return true;
    };
    hooks.hudLowerArea = []() -> Engine::RectTransform* {
        return UIRoot::Ins && UIRoot::Ins->uiPlaying ? UIRoot::Ins->uiPlaying->adjustUIDown.Get() : nullptr;
    };
    hooks.diamondArrived = [] {
        if (UIRoot::Ins && UIRoot::Ins->uiPlaying) UIRoot::Ins->uiPlaying->PlayDiamondEffect();
    };

    // A target whose HUD part is absent is left as it was, not reset to null.
    if (Block::UiPlaying* hud = screens.uiPlaying.Get()) {
        if (hud->scoreText) effects.scoreDisplay = &hud->scoreText->transform();
        if (hud->BtnDiamonds) effects.diamondButton = &hud->BtnDiamonds->transform();
    }
}

} // namespace Content

/*
 * Keeps a square's own colour in m_state apart from the one it shows in m_desState, so a clearing
 * preview can be undone without asking the board. The state-driven changes of picture go through
 * ShowSprite, which skips the atlas when the name already matches.
 */
#include "core/board/BlockUI.h"

#include "core/run/GameManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/tween/Tweens.h"
#include "model/GameConfig.h"

namespace Block {

void BlockUI::InitBlock(Engine::Vector2 pos, int state) {
    my_Pos = pos;
    // Nothing is drawn here; the picture changes with the next call that reaches ShowSprite.
    m_state = state;
    m_desState = state;
}

void BlockUI::ShowSprite(const std::string& name) {
    Engine::Image* image = my_Image.Get();
    if (!image || (image->sprite() && image->sprite()->name == name)) return;
    if (!GameManager::Instance) return;
    auto atlas = GameManager::Instance->GetSpriteAtlas("BlockSpriteAtlas");
    if (atlas) image->SetSprite(atlas->GetSprite(name));
}

void BlockUI::PlayAnimTips(int state) {
    ShowSprite(GameConfig::IconOf(state));
    m_desState = state;
}

void BlockUI::StopAnimTips() {
    ShowSprite(GameConfig::IconOf(m_state));
    m_desState = m_state;
}

void BlockUI::SetGray(bool isGray) {
    if (Engine::Image* image = my_Image.Get()) image->SetColor(Engine::Color::white());
    ShowSprite(isGray ? "sm0" : GameConfig::IconOf(m_state));
}

void BlockUI::RefreshSprite() {
    Engine::Image* image = my_Image.Get();
    // Grey has no flag of its own, so the name of the sprite on show is the test.
    if (image && image->sprite() && image->sprite()->name == "sm0") return;
    ShowSprite(GameConfig::IconOf(m_desState));
}

void BlockUI::OnDestroy() {
    // Tweens on a destroyed square end with it; nothing may move it any more.
    Engine::Tweens::Manager().Kill(transform());
}

} // namespace Block

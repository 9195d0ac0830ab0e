/*
 * Reads and writes one cell's fill in the shared board and drives the overlay above it. m_Pos must
 * be set first, as its x is the board row and its y the column. Filling changes only the board,
 * and the overlay is changed only by the highlight methods. A pulse needs ShowHightBox before
 * PlayWhiteAnim, because the second never activates the overlay and the first ends a running
 * pulse.
 */
#include "core/board/BlockBG.h"

#include "core/board/BlockMgr.h"
#include "core/run/GameManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/tween/Tweens.h"
#include "model/GameConfig.h"

namespace Block {

namespace {
std::shared_ptr<Engine::Sprite> SquareSprite(const std::string& name) {
    if (!GameManager::Instance) return nullptr;
    auto atlas = GameManager::Instance->GetSpriteAtlas("BlockSpriteAtlas");
    return atlas ? atlas->GetSprite(name) : nullptr;
}
} // namespace

bool BlockBG::GetFill() const {
    return BlockMgr::board.Filled(static_cast<int>(m_Pos.x), static_cast<int>(m_Pos.y));
}

void BlockBG::SetFill(bool isfill, int state) {
    const int row = static_cast<int>(m_Pos.x), col = static_cast<int>(m_Pos.y);
    if (isfill)
        BlockMgr::board.Fill(row, col, state);
    else
        BlockMgr::board.Empty(row, col);
}

void BlockBG::ShowHightBox(int state) {
    Engine::Image* white = m_White.Get();
    if (!white) return;
    const std::string& name = GameConfig::IconOf(state);
    if (!white->sprite() || white->sprite()->name != name) white->SetSprite(SquareSprite(name));
    // The piece's own colour, only slightly see-through: a dim tint is lost on the dark cells.
    white->SetColor({1, 1, 1, 0.7f});
    // The pulse loops without end and would go on overwriting the colour set above.
    Engine::Tweens::Manager().Kill(*white);
    white->gameObject().SetActive(true);
}

void BlockBG::CloseHightBox() {
    if (Engine::Image* white = m_White.Get()) white->gameObject().SetActive(false);
}

void BlockBG::PlayWhiteAnim() {
    Engine::Image* white = m_White.Get();
    if (!white) return;
    // Alpha climbs from 0 to 0.5 in one second and falls back in the next, so a full pulse takes
    // two.
    white->SetColor({0.5f, 0.5f, 0.5f, 0});
    Engine::Ref<Engine::Image> ref(white);
    Engine::Tweens::DOColor(
        white, [ref] { return ref ? ref->color() : Engine::Color::clear(); },
        [ref](Engine::Color c) {
            if (ref) ref->SetColor(c);
        },
        {0.5f, 0.5f, 0.5f, 0.5f}, 1.f)
        .SetEase(Engine::Ease::OutQuad)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

} // namespace Block

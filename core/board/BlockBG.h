#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

namespace Block {

// One board cell's picture: its highlight overlay and its coordinate. Whether it is filled,
// and with which colour, is the board's (BlockMgr::board) at that coordinate.
class BlockBG : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> m_White; // highlight overlay, hidden unless previewed
    Engine::Vector2 m_Pos;              // (row, column)

    void SetArrayPos(Engine::Vector2 pos) { m_Pos = pos; }
    Engine::Vector2 GetArrayPos() const { return m_Pos; }
    bool GetFill() const;
    // Fills the cell with the colour `state`, or empties it.
    void SetFill(bool isfill, int state = 0);

    // Shows the overlay in the colour of a piece of `state`, half transparent.
    void ShowHightBox(int state);
    void CloseHightBox();
    // The shown overlay pulses for ever (a target cell of the guide).
    void PlayWhiteAnim();

    void OnCloned(const Engine::CloneMap& map) override { m_White.Remap(map); }
};

} // namespace Block

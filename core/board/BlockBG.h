#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

namespace Block {

// One board cell: its highlight overlay, its coordinate and whether it is filled.
class BlockBG : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> m_White;  // highlight overlay, hidden unless previewed
    Engine::Vector2 m_Pos;               // (row, column)
    bool m_Isfill = false;

    void SetArrayPos(Engine::Vector2 pos) { m_Pos = pos; }
    Engine::Vector2 GetArrayPos() const { return m_Pos; }
    bool GetFill() const { return m_Isfill; }
    void SetFill(bool isfill) { m_Isfill = isfill; }

    // Shows the overlay in the colour of a piece of `state`, half transparent.
    void ShowHightBox(int state);
    void CloseHightBox();
    // The shown overlay pulses for ever (a target cell of the guide).
    void PlayWhiteAnim();

    void OnCloned(const Engine::CloneMap& map) override { m_White.Remap(map); }
};

} // namespace Block

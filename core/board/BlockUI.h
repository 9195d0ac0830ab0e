#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

namespace Block {

// One square, first of an offered piece and then on the board.
class BlockUI : public Engine::Behaviour {
public:
    int m_state = 0; // colour state 0..5
    Engine::Ref<Engine::Image> my_Image;
    Engine::Vector2 my_Pos; // element of the piece matrix, then the cell coordinate
    int m_desState = 0;     // colour shown as a clearing preview

    void InitBlock(Engine::Vector2 pos, int state);
    void SetArrayPos(Engine::Vector2 pos) { my_Pos = pos; }
    Engine::Vector2 GetArrayPos() const { return my_Pos; }
    // Shows the colour of the piece about to clear this square's line.
    void PlayAnimTips(int state);
    void StopAnimTips();
    void SetGray(bool isGray);
    // Draws the square again in the sprite of the state it shows (after the colour-blind
    // switch changed); a grey square stays grey.
    void RefreshSprite();
    // Shows a sprite of the square atlas unless it already shows it.
    void ShowSprite(const std::string& name);

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override { my_Image.Remap(map); }
};

} // namespace Block

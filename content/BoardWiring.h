#pragma once

namespace Block {
class BoardRoot;
class EffectsManager;
class UIRoot;
} // namespace Block

namespace Content {

// Connects the board to the screens above it once both are built: the board registry's
// screen hooks (HUD start, home, state tip, item offer, revive, settlement, diamond arrival)
// and the effects' landing places (the HUD's score text and diamond counter). The hooks look
// the screens up in the screen registry when they are called, so a screen set later is used.
void WireBoardToScreens(Block::BoardRoot& board, Block::EffectsManager& effects, Block::UIRoot& screens);

} // namespace Content

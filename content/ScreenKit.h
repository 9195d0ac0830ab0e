#pragma once
// Small builders shared by the screen templates of the HUD, the home screen and their
// dialogs: placed nodes, pictures, labels, buttons and sparkles.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>

namespace NoxUtils {
class UIRollNumber;
} // namespace NoxUtils

namespace Engine {
class Image;
class ParticleSystem;
class Text;
} // namespace Engine

namespace Content::ScreenKit {

// The colours of the screens' labels.
inline const Engine::Color kInk = Engine::Color::FromRGBA32(0x3A, 0x2A, 0x55);
inline const Engine::Color kCream = Engine::Color::FromRGBA32(0xFF, 0xF6, 0xE0);
inline const Engine::Color kGold = Engine::Color::FromRGBA32(0xFF, 0xD8, 0x5A);

// A child at `position` (anchored at the parent's centre) of `size`.
Engine::GameObject& Node(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                         Engine::Vector2 size);
// A child that covers its parent.
Engine::GameObject& Cover(const char* name, Engine::GameObject& parent);
// A picture on `g`; sliced when the sprite has borders. It lets the pointer through
// unless `catchesPointer`.
Engine::Image& Picture(Engine::GameObject& g, const char* atlas, const char* sprite,
                       bool catchesPointer = false);
// A one-line label of `size` points, centred in its rectangle, with an outline when
// `outline` is not clear. It never catches the pointer.
Engine::Text& Label(Engine::GameObject& g, const std::string& text, int size, Engine::Color colour,
                    bool bold = true, Engine::Color outline = Engine::Color::clear());
// The text of a language key.
std::string Word(const char* key);
// A button named `name` whose picture is the press area.
Engine::GameObject& ButtonNode(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                               Engine::Vector2 size, const char* atlas, const char* sprite);
// The diamond counter: a plate (a button when `button`) with the gem, the rolling count and
// the hidden exchange hint above its corner.
struct DiamondCounter {
    Engine::GameObject& plate;
    NoxUtils::UIRollNumber& count;
    Engine::GameObject& changeTips;
};
DiamondCounter BuildDiamondCounter(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                                   bool button);
// A short burst of star sparks, played by code.
Engine::ParticleSystem& Sparkle(Engine::GameObject& g, int count, float radius);

} // namespace Content::ScreenKit

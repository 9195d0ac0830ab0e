#pragma once
// Small builders shared by the scene and its screen templates: placed nodes, pictures,
// labels, buttons, sorting canvases, dialog backdrops and pop-ups, particle bursts.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <string>

namespace NoxUtils {
class UIPopAnimate;
class UIRollNumber;
} // namespace NoxUtils

namespace Engine {
class Canvas;
class Image;
class ParticleSystem;
class Sprite;
class Text;
} // namespace Engine

namespace Content::ScreenKit {

// The colours of the screens' labels.
inline const Engine::Color kInk = Engine::Color::FromRGBA32(0x3A, 0x2A, 0x55);
inline const Engine::Color kCream = Engine::Color::FromRGBA32(0xFF, 0xF6, 0xE0);
inline const Engine::Color kGold = Engine::Color::FromRGBA32(0xFF, 0xD8, 0x5A);

// A sprite of an atlas; null when either is missing.
std::shared_ptr<Engine::Sprite> SpriteOf(const std::string& atlas, const std::string& name);

// A child at `position` (anchored at the parent's centre) of `size`.
Engine::GameObject& Node(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position = {},
                         Engine::Vector2 size = {100, 100});
// A child that covers its parent.
Engine::GameObject& Cover(const std::string& name, Engine::GameObject& parent);
// A picture on `g`; sliced when the sprite has borders. It lets the pointer through
// unless `catchesPointer`.
Engine::Image& Picture(Engine::GameObject& g, const std::string& atlas, const std::string& sprite,
                       bool catchesPointer = false);

// How a label's text meets its rectangle.
enum class Fit {
    Spill, // one line per line break, drawn past the rectangle where it is longer
    Clip,  // one line per line break; lines that fall below the rectangle are not drawn
    Wrap,  // wrapped at the rectangle's width; lines that fall below it are not drawn
};
// What a label looks like besides its text, size and colour.
struct Look {
    bool bold = true;
    Engine::Color outline = Engine::Color::clear(); // none when clear
    float outlineDistance = 2.5f;
    Fit fit = Fit::Spill;
};
// A label of `size` points, centred in its rectangle. It never catches the pointer.
Engine::Text& Label(Engine::GameObject& g, const std::string& text, int size, Engine::Color colour,
                    const Look& look = {});
// The text of a language key.
std::string Word(const char* key);
// A label of a language key that follows every change of language (a fixed label).
Engine::Text& KeyLabel(Engine::GameObject& g, const std::string& key, int size, Engine::Color colour,
                       const Look& look = {});
// A button named `name` whose picture is the press area.
Engine::GameObject& ButtonNode(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position,
                               Engine::Vector2 size, const std::string& atlas, const std::string& sprite);

// A canvas of its own for `g`, drawn in sorting layer `layer` at `order` whatever its parents.
Engine::Canvas& SortingCanvas(Engine::GameObject& g, const char* layer, int order);
// A full-screen child drawn by its own canvas in layer "PopUp" at `order`.
Engine::GameObject& PopUpScreen(const std::string& name, Engine::GameObject& parent, int order);
// The backdrop "Dark" of a dialog: it covers the screen in `colour` and swallows every touch.
Engine::Image& Backdrop(Engine::GameObject& screen, Engine::Color colour);
// The pop-up animator of a dialog that its code opens and closes and that is kept, hidden,
// once closed. The speeds and eases are the caller's.
NoxUtils::UIPopAnimate& KeptPop(Engine::GameObject& window, Engine::Image& dark, Engine::GameObject& content);

// A pressable picture of "UIAtlas" with a centred white outlined label of a language key;
// dispatched by its object name.
Engine::GameObject& LabelButton(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                                Engine::Vector2 size, const char* sprite, const char* labelKey);
// The close cross "BtnClose" at a panel's top-right corner.
Engine::GameObject& CloseButton(Engine::GameObject& panel, Engine::Vector2 panelSize);

// What every dialog window has: its own canvas in layer "PopUp" at `order`, a dark backdrop
// named "Mask" that swallows every touch (a button when `maskIsButton`), and the cream panel
// "Content" with its title that pops in and out. The window stays when closed.
struct DialogFrame {
    Engine::GameObject& panel;
    NoxUtils::UIPopAnimate& pop;
};
DialogFrame Dialog(Engine::GameObject& root, Engine::Vector2 panelSize, const char* titleKey,
                   bool maskIsButton, int order, Engine::Vector2 panelPosition = {0, 40});

// The diamond counter: a plate (a button when `button`) with the gem, the rolling count and
// the hidden exchange hint above its corner.
struct DiamondCounter {
    Engine::GameObject& plate;
    NoxUtils::UIRollNumber& count;
    Engine::GameObject& changeTips;
};
DiamondCounter BuildDiamondCounter(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                                   bool button);

// A one-shot particle system that fires `count` particles at the start of its `duration`,
// fading them out; played by code. It never catches the pointer.
Engine::ParticleSystem& Burst(Engine::GameObject& g, int count, float duration);
// A short burst of star sparks, played by code.
Engine::ParticleSystem& Sparkle(Engine::GameObject& g, int count, float radius);

} // namespace Content::ScreenKit

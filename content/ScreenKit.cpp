/*
 * Creates the recurring pieces of the screens by adding child objects under a given parent and
 * attaching engine components to them. The helpers stack: Node or Cover makes the object, Picture
 * and Label dress it, and the buttons, dialogs and diamond counter are composed from those. The
 * builders hand back references to what they made, so a caller can go on adjusting it. Positions
 * count from the parent's centre, so a panel's corner is reached through half its size.
 */
#include "content/ScreenKit.h"
#include "shell/StaticLanguageKey.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "widgets/UIPopAnimate.h"
#include "widgets/UIRollNumber.h"

namespace Content::ScreenKit {

using namespace Engine;

std::shared_ptr<Sprite> SpriteOf(const std::string& atlas, const std::string& name) {
    auto a = Resources::LoadAtlas(atlas);
    return a ? a->GetSprite(name) : nullptr;
}

GameObject& Node(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().SetAnchoredPosition(position);
    g.transform().SetSizeDelta(size);
    return g;
}

GameObject& Cover(const std::string& name, GameObject& parent) {
    GameObject& g = GameObject::Create(name, &parent);
    g.transform().Stretch();
    return g;
}

Image& Picture(GameObject& g, const std::string& atlas, const std::string& sprite, bool catchesPointer) {
    Image& image = g.AddComponent<Image>();
    image.SetSprite(atlas, sprite);
    // The sprite is tested first because the lookup may have found none; the image then keeps its
    // default type.
    if (image.sprite() && image.sprite()->HasBorder()) image.SetType(Image::Type::Sliced);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

Text& Label(GameObject& g, const std::string& text, int size, Color colour, const Look& look) {
    Text& label = g.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetFontStyle(look.bold ? FontStyle::Bold : FontStyle::Normal);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Spill overflows both ways, Clip overflows sideways but truncates downwards, and Wrap wraps
    // sideways and truncates downwards.
    label.SetHorizontalOverflow(look.fit == Fit::Wrap ? HorizontalWrapMode::Wrap
                                                      : HorizontalWrapMode::Overflow);
    label.SetVerticalOverflow(look.fit == Fit::Spill ? VerticalWrapMode::Overflow
                                                     : VerticalWrapMode::Truncate);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    // The default Look has a clear outline, so a plain label gets no Outline component. The y
    // distance is negated: 3 becomes (3, -3).
    if (look.outline.a > 0) {
        auto& edge = g.AddComponent<Outline>();
        edge.SetEffectColor(look.outline);
        edge.SetEffectDistance({look.outlineDistance, -look.outlineDistance});
    }
    return label;
}

Text& KeyLabel(GameObject& g, const std::string& key, int size, Color colour, const Look& look) {
    // The word is looked up right away so that the label is filled from the start; the key stays
    // on the same object for later language changes.
    Text& text = Label(g, Word(key.c_str()), size, colour, look);
    g.AddComponent<Block::StaticLanguageKey>().key = key;
    return text;
}

std::string Word(const char* key) {
    return ConfigManager::Instance().GetKey(key);
}

GameObject& ButtonNode(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                       const std::string& atlas, const std::string& sprite) {
    GameObject& g = Node(name, parent, position, size);
    // The picture has to catch the pointer here, since it is the button's press area.
    Picture(g, atlas, sprite, true);
    g.AddComponent<Button>();
    return g;
}

Canvas& SortingCanvas(GameObject& g, const char* layer, int order) {
    auto& canvas = g.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(layer);
    canvas.SetSortingOrder(order);
    return canvas;
}

GameObject& PopUpScreen(const std::string& name, GameObject& parent, int order) {
    GameObject& g = Cover(name, parent);
    SortingCanvas(g, "PopUp", order);
    return g;
}

Image& Backdrop(GameObject& screen, Color colour) {
    // The raycast flag is left at the Image's default, and the swallowing of touches rests on it.
    Image& image = Cover("Dark", screen).AddComponent<Image>();
    image.SetColor(colour);
    return image;
}

// Nothing plays by itself: the owner starts both the opening and the closing. Disabling instead of
// destroying at the end keeps references into the window valid for the next opening. The animator
// stores the addresses of `dark` and `content`, so both must live as long as it does.
NoxUtils::UIPopAnimate& KeptPop(GameObject& window, Image& dark, GameObject& content) {
    auto& pop = window.AddComponent<NoxUtils::UIPopAnimate>();
    pop.darkImage = &dark;
    pop.content = &content;
    pop.isAutoStartAnimate = false;
    pop.isAutoEndAnimate = false;
    pop.isFadeOutDestroy = false;
    pop.isFadeOutDisable = true;
    return pop;
}

GameObject& LabelButton(const char* name, GameObject& parent, Vector2 position, Vector2 size,
                        const char* sprite, const char* labelKey) {
    GameObject& b = ButtonNode(name, parent, position, size, "UIAtlas", sprite);
    // The label is inset by 20 at each side and 10 at top and bottom: a 360 by 130 button leaves
    // 320 by 110 for the text. Sizes must therefore exceed 40 by 20.
    GameObject& label = Node("Text", b, {0, 4}, {size.x - 40, size.y - 20});
    KeyLabel(label, labelKey, 50, Color::white(), {.outline = kInk, .outlineDistance = 3, .fit = Fit::Wrap});
    return b;
}

GameObject& CloseButton(GameObject& panel, Vector2 panelSize) {
    // A 900 by 1240 panel puts the cross at (380, 550); being 110 wide, it ends 15 inside the
    // panel's top and right edges.
    return ButtonNode("BtnClose", panel, {panelSize.x / 2 - 70, panelSize.y / 2 - 70}, {110, 110}, "UIAtlas",
                      "icon_close");
}

DialogFrame Dialog(GameObject& root, Vector2 panelSize, const char* titleKey, bool maskIsButton, int order,
                   Vector2 panelPosition) {
    root.transform().Stretch();
    SortingCanvas(root, "PopUp", order);
    root.AddComponent<GraphicRaycaster>();

    // The mask is created before the panel so that it lies behind it.
    GameObject& mask = Cover("Mask", root);
    Image& dark = Picture(mask, "UIAtlas", "white", true);
    dark.SetColor({0, 0, 0, 0.72f});
    if (maskIsButton) mask.AddComponent<Button>();

    GameObject& panel = Node("Content", root, panelPosition, panelSize);
    // The panel catches the pointer too; otherwise a press on its empty area would fall through to
    // the mask and, with `maskIsButton`, press that.
    Picture(panel, "UIAtlas", "dialog", true);
    // The title stays 130 clear of each side. On a 900 wide panel it reaches x 320, just short of
    // the close cross, which begins at 325.
    GameObject& title = Node("Title", panel, {0, panelSize.y / 2 - 110}, {panelSize.x - 260, 100});
    KeyLabel(title, titleKey, 64, kInk, {.fit = Fit::Wrap});

    auto& pop = KeptPop(root, dark, panel);
    pop.easePopIn = Ease::OutBack;
    pop.speedPopIn = 0.35f;
    pop.alphaSpeedPopIn = 0.25f;
    pop.speedPopOut = 0.25f;
    return {panel, pop};
}

DiamondCounter BuildDiamondCounter(const char* name, GameObject& parent, Vector2 position, bool button) {
    const Vector2 size{290, 80};
    GameObject& plate = button ? ButtonNode(name, parent, position, size, "HudAtlas", "hud_plate")
                               : Node(name, parent, position, size);
    // ButtonNode has already put the picture on a pressable plate; only the plain node still needs
    // one, and that one lets the pointer through.
    if (!button) Picture(plate, "HudAtlas", "hud_plate");
    GameObject& icon = Node("Icon", plate, {-105, 2}, {84, 84});
    Picture(icon, "UIAtlas", "icon_diamond");
    GameObject& count = Node("DiamondsNum", plate, {25, 0}, {180, 70});
    Label(count, "0", 40, kCream, {.outline = kInk});
    auto& roll = count.AddComponent<NoxUtils::UIRollNumber>();
    // The hint spans x 7 to 157 and y 23 to 65 on a plate that ends at 145 and 40, so it sticks
    // out over the top-right corner.
    GameObject& tips = Node("GemChangeTips", plate, {82, 44}, {150, 42});
    Picture(tips, "HudAtlas", "count_badge");
    GameObject& word = Node("Text", tips, {}, {150, 42});
    KeyLabel(word, "home_gem_change", 24, Color::white());
    tips.SetActive(false);
    return {plate, roll, tips};
}

ParticleSystem& Burst(GameObject& g, int count, float duration) {
    auto& ps = g.AddComponent<ParticleSystem>();
    ps.SetRaycastTarget(false);
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = duration;
    // With a zero rate, the single burst at time 0 is the only source of particles.
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {ParticleBurst{0, count}};
    ps.overLifetime.color = ColorGradient::FadeOut();
    return ps;
}

ParticleSystem& Sparkle(GameObject& g, int count, float radius) {
    // The duration equals the longest particle lifetime set below. At most a spark travels 180 *
    // 0.8 = 144 units and shrinks from 36 to about 11.
    ParticleSystem& ps = Burst(g, count, 0.8f);
    ps.main.startLifetime = MinMaxFloat(0.4f, 0.8f);
    ps.main.startSpeed = MinMaxFloat(60, 180);
    ps.main.startSize = MinMaxFloat(18, 36);
    ps.main.startRotation = MinMaxFloat(0, 360);
    ps.main.startColor =
        MinMaxColor(Color::FromRGBA32(0xFF, 0xF3, 0xB0), Color::FromRGBA32(0xFF, 0xC9, 0x28));
    ps.shape.type = ParticleShapeType::Circle;
    ps.shape.radius = radius;
    ps.overLifetime.size = LifetimeCurve::Linear(1, 0.3f);
    // Without the atlas no sprite is set, but the system is still returned and usable by the
    // caller.
    if (auto atlas = Resources::LoadAtlas("UIAtlas")) ps.SetSprite(atlas->GetSprite("star_particle"));
    return ps;
}

} // namespace Content::ScreenKit

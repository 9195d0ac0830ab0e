/*
 * Builds the layer of visual effects under a canvas and hands its parts to the EffectsManager.
 * Each template function makes one object with its children under a given parent; Pool calls such
 * a function, hides the result and gives it to a BhvEasyPool as the object to clone. The burst for
 * cleared cells goes another way: the manager gets its particle system directly, with a separate
 * parent and a list of colour materials. Looks, sizes and timings are therefore set on the
 * originals here, and a change to a template shows in its copies.
 */
#include "content/EffectsBuilder.h"

#include "content/ScreenKit.h"

#include "core/effects/EffectsManager.h"
#include "core/effects/EncourageAnim.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "framework/pool/BhvEasyPool.h"

#include <string>

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

// Line boxes span the board's eight cells (116 apart) and one cell's height.
constexpr Vector2 kLightBoxSize{930, 118};
// Where the encouragement word shows: over the board's centre.
constexpr Vector2 kEncouragePos{0, 250};

// A pool object at the canvas origin whose first child is the (hidden) template.
BhvEasyPool& Pool(const char* name, GameObject& parent, GameObject& (*buildTemplate)(GameObject&),
                  int inAdvance) {
    GameObject& holder = Node(name, parent, {}, {0, 0});
    GameObject& original = buildTemplate(holder);
    // The original serves only as a source for copies, so it must not show itself.
    original.SetActive(false);
    // The pool sits on the holder and not on the template, so cloning the template does not copy a
    // pool as well.
    auto& pool = holder.AddComponent<BhvEasyPool>();
    pool.cloneObject = &original;
    pool.initCacheSize = inAdvance;
    return pool;
}

// ---- templates

// The flying score number: a row of digit pictures, copied from "Num" as needed.
GameObject& BuildNumber(GameObject& parent) {
    GameObject& number = Node("NumTips", parent, {}, {400, 140});
    GameObject& root = Node("numRoot", number, {}, {400, 140});
    auto& row = root.AddComponent<HorizontalLayoutGroup>();
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // Negative spacing makes neighbouring digits overlap by 6, so three digits of width w take 3w
    // - 12.
    row.SetSpacing(-6);
    // The digit original is a sibling of numRoot, not its child, which keeps it out of the
    // laid-out row.
    GameObject& digit = Node("Num", number);
    Picture(digit, "NumSpriteAtlas", "1-0").SetNativeSize();
    digit.SetActive(false);
    return number;
}

// "+N" near the score display.
GameObject& BuildAddText(GameObject& parent) {
    GameObject& g = Node("AddScoreText", parent, {}, {300, 90});
    Label(g, "", 56, Color::FromRGBA32(0xFF, 0xE6, 0x80),
          {.outline = kInk, .outlineDistance = 3, .fit = Fit::Clip});
    return g;
}

// The word banner: pops up, holds and fades (EncourageAnim).
GameObject& BuildEncourage(GameObject& parent) {
    GameObject& g = Node("EncourageTips", parent, kEncouragePos, {600, 150});
    auto& group = g.AddComponent<CanvasGroup>();
    // The banner lies over the board's centre, so it must let presses through to what is beneath.
    group.SetBlocksRaycasts(false);
    auto& anim = g.AddComponent<Block::EncourageAnim>();
    // The animation gets the group on the banner's root, whose alpha also covers the word below
    // it.
    anim.group = &group;
    // The word is a text of the language table in the game's own face; its colour is set
    // when it is shown.
    GameObject& word = Node("Word", g, {}, {1000, 150});
    Label(word, "", 96, Color::white(), {.outline = kInk, .outlineDistance = 5, .fit = Fit::Clip});
    return g;
}

// The remove item's blast: a flash, flying sparks and a ring of embers.
GameObject& BuildBoom(GameObject& parent) {
    GameObject& g = Node("BoomEffect", parent);
    ParticleSystem& flash = Burst(g, 1, 0.6f);
    flash.main.startLifetime = 0.35f;
    // With no speed the flash stays in place and only grows, from 520 × 0.4 = 208 to 520 × 1.2 =
    // 624 over its 0.35 seconds.
    flash.main.startSpeed = 0;
    flash.main.startSize = 520;
    flash.main.startColor = Color::FromRGBA32(0xFF, 0xD0, 0x70);
    flash.overLifetime.size = LifetimeCurve::Linear(0.4f, 1.2f);
    flash.SetSprite(SpriteOf("UIAtlas", "glow"));

    GameObject& sparks = Node("Sparks", g);
    ParticleSystem& s = Burst(sparks, 36, 1.f);
    s.main.startLifetime = MinMaxFloat(0.4f, 0.9f);
    s.main.startSpeed = MinMaxFloat(350, 950);
    s.main.startSize = MinMaxFloat(24, 56);
    s.main.startRotation = MinMaxFloat(0, 360);
    s.main.startColor = MinMaxColor(Color::FromRGBA32(0xFF, 0x8A, 0x1F), Color::FromRGBA32(0xFF, 0xE0, 0x50));
    // Gravity bends the sparks' paths. One thrown straight up at 350 turns after about 0.39
    // seconds (350 / 900), while one at 950 would need 1.06, longer than the longest life of 0.9,
    // so it fades while still rising.
    s.main.gravity = {0, -900};
    s.shape.type = ParticleShapeType::Circle;
    s.shape.radius = 30;
    s.overLifetime.size = LifetimeCurve::Linear(1, 0.2f);
    s.SetSprite(SpriteOf("UIAtlas", "star_particle"));

    GameObject& ring = Node("Embers", g);
    ParticleSystem& r = Burst(ring, 18, 1.f);
    r.main.startLifetime = MinMaxFloat(0.6f, 1.2f);
    r.main.startSpeed = MinMaxFloat(120, 260);
    r.main.startSize = MinMaxFloat(60, 110);
    r.main.startColor = Color::FromRGBA32(0xF2, 0x43, 0x4B, 0xC0);
    r.shape.type = ParticleShapeType::Circle;
    r.shape.radius = 60;
    // Starting on the edge, not inside the circle, is what makes the embers a ring. They begin 60
    // from the centre and travel between 72 (120 × 0.6) and 312 (260 × 1.2) further.
    r.shape.emitFromEdge = true;
    r.overLifetime.size = LifetimeCurve::Linear(1, 1.6f);
    r.SetSprite(SpriteOf("UIAtlas", "firework"));
    return g;
}

// The fragments of a square: "block1" and "block2" take the square's colour material.
void AddFragments(GameObject& g) {
    // Neither fragment system gets a sprite here, because the picture comes with the colour
    // material. Both kinds of burst that use these fragments need the two child names kept as they
    // are.
    GameObject& big = Node("block1", g);
    ParticleSystem& a = Burst(big, 6, 1.f);
    a.main.startLifetime = MinMaxFloat(0.5f, 0.8f);
    a.main.startSpeed = MinMaxFloat(220, 480);
    a.main.startSize = MinMaxFloat(26, 40);
    a.main.startRotation = MinMaxFloat(0, 360);
    // The range is symmetric about zero, so fragments spin in both directions.
    a.main.angularVelocity = MinMaxFloat(-360, 360);
    // Over the longest life of 0.8 seconds this pulls a fragment down by 512 (half of 1600 ×
    // 0.64); the small ones below fall by at most 216.
    a.main.gravity = {0, -1600};
    a.shape.type = ParticleShapeType::Circle;
    a.shape.radius = 30;
    a.overLifetime.size = LifetimeCurve::Linear(1, 0.5f);

    GameObject& small = Node("block2", g);
    ParticleSystem& b = Burst(small, 10, 1.f);
    b.main.startLifetime = MinMaxFloat(0.3f, 0.6f);
    b.main.startSpeed = MinMaxFloat(300, 700);
    b.main.startSize = MinMaxFloat(10, 20);
    b.main.startRotation = MinMaxFloat(0, 360);
    b.main.gravity = {0, -1200};
    b.shape.type = ParticleShapeType::Circle;
    b.shape.radius = 40;
    b.overLifetime.size = LifetimeCurve::Linear(1, 0.2f);
}

// The burst on a cleared cell: a white pop and the square's fragments.
GameObject& BuildBlockDes(GameObject& parent) {
    GameObject& g = Node("BlockDesEffect", parent);
    // The pop is on the root object itself, where BuildEffects looks for the particle system;
    // moving it to a child would leave the manager's blockDesEffect null.
    ParticleSystem& pop = Burst(g, 1, 1.f);
    pop.main.startLifetime = 0.25f;
    pop.main.startSpeed = 0;
    pop.main.startSize = 170;
    pop.main.startColor = Color{1, 1, 1, 0.8f};
    // The pop grows from 102 (170 × 0.6) to 221 (170 × 1.3), so with cells 116 apart it starts
    // inside its cell and ends spilling over the neighbours.
    pop.overLifetime.size = LifetimeCurve::Linear(0.6f, 1.3f);
    pop.SetSprite(SpriteOf("UIAtlas", "glow"));
    AddFragments(g);
    return g;
}

// The star burst on a square the remove item takes away.
GameObject& BuildStar(GameObject& parent) {
    GameObject& g = Node("StarEffect", parent);
    ParticleSystem& stars = Burst(g, 8, 1.f);
    stars.main.startLifetime = MinMaxFloat(0.4f, 0.8f);
    stars.main.startSpeed = MinMaxFloat(150, 400);
    stars.main.startSize = MinMaxFloat(30, 54);
    stars.main.startRotation = MinMaxFloat(0, 360);
    stars.main.startColor = Color::FromRGBA32(0xFF, 0xE0, 0x50);
    stars.shape.type = ParticleShapeType::Point;
    stars.SetSprite(SpriteOf("UIAtlas", "star_particle"));
    // These are the same two fragment children as in the cleared cell's burst, so the square's
    // colour is applied by the same names.
    AddFragments(g);
    return g;
}

GameObject& BuildBomb(GameObject& parent) {
    GameObject& g = Node("BombIcon", parent, {}, {150, 150});
    // The icon must not catch presses meant for the board under it. Unlike the two reward icons
    // below, it keeps a fixed 150 by 150 size rather than its sprite's own.
    g.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Picture(g, "NewGameSpriteAtlas", "ico_cx");
    return g;
}

// A line's light box: the coloured bar "Box" and the sparkle "LightBox" with its glow.
GameObject& BuildLightBox(GameObject& parent) {
    // Eight cells at 116 apart make 928, so a width of 930 just covers a line. The box is built
    // lying along a row.
    GameObject& g = Node("LightBoxEffect", parent, {}, kLightBoxSize);
    GameObject& bar = Node("Box", g, {}, kLightBoxSize);
    Picture(bar, "BlockSpriteAtlas", "box1");
    // The group is on the bar alone, so fading the bar leaves the sparkle beside it untouched.
    bar.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);

    GameObject& light = Node("LightBox", g);
    ParticleSystem& sparks = Burst(light, 24, 0.5f);
    sparks.main.startLifetime = MinMaxFloat(0.3f, 0.5f);
    sparks.main.startSpeed = MinMaxFloat(40, 160);
    sparks.main.startSize = MinMaxFloat(16, 34);
    sparks.shape.type = ParticleShapeType::Box;
    // The sparks start anywhere along the line's full width, but within a strip 40 high, so they
    // follow the bar.
    sparks.shape.boxSize = {kLightBoxSize.x, 40};
    sparks.SetSprite(SpriteOf("UIAtlas", "star_particle"));

    GameObject& glow = Node("CenterGlow", light);
    ParticleSystem& center = Burst(glow, 3, 0.5f);
    center.main.startLifetime = 0.4f;
    center.main.startSpeed = 0;
    center.main.startSize = MinMaxFloat(260, 340);
    center.shape.type = ParticleShapeType::Box;
    // The glows start within the middle 558 (930 × 0.6) and almost on the centre line, so the
    // light gathers at the middle of the line.
    center.shape.boxSize = {kLightBoxSize.x * 0.6f, 1};
    center.SetSprite(SpriteOf("UIAtlas", "glow"));
    return g;
}

GameObject& BuildRedPacket(GameObject& parent) {
    GameObject& g = Node("RedPacketIcon", parent);
    Picture(g, "UIAtlas", "icon_redpacket").SetNativeSize();
    return g;
}

GameObject& BuildDiamond(GameObject& parent) {
    GameObject& g = Node("DiamondIcon", parent);
    Picture(g, "UIAtlas", "icon_diamond").SetNativeSize();
    return g;
}

} // namespace

// The returned component lives on an object under the canvas, so it must not be used after that
// object is destroyed.
Block::EffectsManager& BuildEffects(GameObject& canvas) {
    GameObject& root = Cover("EffectsManager", canvas);
    // Above the board and the lifted pieces, below the pop-ups.
    SortingCanvas(root, "UI", 5);
    auto& fx = root.AddComponent<Block::EffectsManager>();

    GameObject& templates = Node("EffectTemplates", root);
    // The inactive holder keeps the original burst out of sight. effectParent is made beside it,
    // not inside, since anything under an inactive object would stay hidden too.
    templates.SetActive(false);
    GameObject& burst = BuildBlockDes(templates);
    burst.SetActive(false);
    fx.blockDesEffect = burst.GetComponent<ParticleSystem>();
    fx.effectParent = &Node("EffectParent", root, {}, {0, 0}).transform();
    // The list order matters: index 0 holds BlockDes1 with sprite sm1 and index 5 holds BlockDes6
    // with sm6, so sprite number n is found at n - 1.
    for (int s = 0; s < 6; ++s) {
        auto material = std::make_shared<ParticleMaterial>();
        material->name = "BlockDes" + std::to_string(s + 1);
        material->sprite = SpriteOf("BlockSpriteAtlas", "sm" + std::to_string(s + 1));
        fx.blockMat.push_back(std::move(material));
    }

    // The last argument becomes the pool's initial cache size. The pools hang under this root, so
    // their objects are drawn in its sorting layer.
    fx.lightBoxPool = &Pool("LightBoxPool", root, BuildLightBox, 4);
    fx.startPool = &Pool("StarPool", root, BuildStar, 4);
    fx.boomPool = &Pool("BoomPool", root, BuildBoom, 1);
    fx.bombIconPool = &Pool("BombIconPool", root, BuildBomb, 1);
    fx.encouragePool = &Pool("EncouragePool", root, BuildEncourage, 1);
    fx.numPool = &Pool("NumPool", root, BuildNumber, 2);
    fx.numTxtPool = &Pool("NumTxtPool", root, BuildAddText, 2);
    fx.rbIconPool = &Pool("RBIconPool", root, BuildRedPacket, 5);
    fx.diamondPool = &Pool("DiamondPool", root, BuildDiamond, 5);
    return fx;
}

} // namespace Content

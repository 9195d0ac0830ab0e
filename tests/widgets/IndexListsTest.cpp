// The list pickers: colours, frames, pivots and positions chosen by index.
#include "WidgetWorld.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/i18n/I18NFrameIndex.h"
#include "widgets/UIColorIndex.h"
#include "widgets/UIFrameIndex.h"
#include "widgets/UIPivotIndex.h"
#include "widgets/UIPositionIndex.h"

#include <gtest/gtest.h>
#include <vector>

using namespace WidgetTesting;
using Engine::Color;
using NoxUtils::UIColorIndex;

namespace {

// The entries differ from each other and from white, the colour of an untouched image, so a check
// tells which entry was applied or that none was.
const std::vector<Color> kColors = {Color::red(), Color::green(), Color::blue()};

TEST(UIColorIndex, ColoursItsGraphicOrEveryGraphicBelowIt) {
    WidgetWorld w;
    Engine::GameObject& box = w.Box("Box");
    Engine::GameObject& inner = w.Box("Inner", &box);
    Engine::GameObject& hidden = w.Box("Hidden", &inner);
    // Hidden on purpose: with forEachChild, inactive objects must be coloured too, so that they
    // look right when they are shown later.
    hidden.SetActive(false);
    auto& ci = box.AddComponent<UIColorIndex>();
    ci.colors = kColors;
    auto colour = [](Engine::GameObject& g) { return g.GetComponent<Engine::Image>()->color(); };

    ci.SetIndex(1);
    EXPECT_EQ(colour(box), Color::green());
    EXPECT_EQ(colour(inner), Color::white()) << "only its own graphic";
    // A plain field: turning it on recolours nothing until the next SetIndex.
    ci.forEachChild = true;
    // An index outside the list is clamped, not wrapped or refused: 9 is kept as 2, which is blue,
    // and -1 below as 0, which is red.
    ci.SetIndex(9);
    EXPECT_EQ(ci.index(), 2);
    for (Engine::GameObject* g : {&box, &inner, &hidden}) EXPECT_EQ(colour(*g), Color::blue()) << g->name();
    ci.SetIndex(-1);
    EXPECT_EQ(ci.index(), 0);
    EXPECT_EQ(colour(hidden), Color::red());
}

TEST(UIColorIndex, ColoursShadowsOrRaisesTheColour) {
    WidgetWorld w;
    Engine::GameObject& label = w.Box("Label");
    auto& shadow = label.AddComponent<Engine::Shadow>();
    auto& outline = w.Box("Edge", &label).AddComponent<Engine::Outline>();
    auto& ci = label.AddComponent<UIColorIndex>();
    ci.colors = kColors;
    // This type covers both effects: one call must colour the Shadow on the label and the Outline
    // on its child.
    ci.type = UIColorIndex::TYPE::Shadow;
    ci.forEachChild = true;
    ci.SetIndex(2);
    EXPECT_EQ(shadow.effectColor(), Color::blue());
    EXPECT_EQ(outline.effectColor(), Color::blue());
    EXPECT_EQ(label.GetComponent<Engine::Image>()->color(), Color::white()) << "the graphic keeps its colour";

    std::vector<Color> raised;
    // With this type the chosen colour goes to the listeners, once for the call below, and into
    // curColor.
    ci.type = UIColorIndex::TYPE::Event;
    ci.colorEvent.Add([&](Color c) { raised.push_back(c); });
    ci.SetIndex(0);
    EXPECT_EQ(raised, std::vector<Color>{Color::red()});
    EXPECT_EQ(ci.curColor, Color::red());
    // GetColor clamps as SetIndex does: 7 reads the last entry and -7 the first.
    EXPECT_EQ(ci.GetColor(7), Color::blue());
    EXPECT_EQ(ci.GetColor(-7), Color::red());
}

TEST(UIColorIndex, AnEmptyListChangesNothing) {
    WidgetWorld w;
    Engine::GameObject& box = w.Box("Box");
    auto& ci = box.AddComponent<UIColorIndex>();
    // An event makes a stray change countable, whereas painting a white image white would go
    // unnoticed.
    ci.type = UIColorIndex::TYPE::Event;
    int raised = 0;
    ci.colorEvent.Add([&](Color) { ++raised; });
    // An empty list has no index to clamp to, so index() reads -1, no listener is called, and
    // GetColor falls back to curColor.
    ci.SetIndex(1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ci.index(), -1) << "no entry to show";
    EXPECT_EQ(ci.GetColor(0), Color::white()) << "curColor";
}

TEST(UIFrameIndex, PutsTheSpriteOnTheImageAtItsSizeUnlessLocked) {
    WidgetWorld w;
    Engine::GameObject& icon = w.Box("Icon", nullptr, {}, {50, 50});
    auto small = SizedSprite("small", 20, 10), big = SizedSprite("big", 80, 60);
    auto& fi = icon.AddComponent<NoxUtils::UIFrameIndex>();
    // The box is 50 × 50 and the sprites are 20 × 10 and 80 × 60, so the size of the rectangle
    // shows which sprite last resized it.
    fi.sprites = {small, nullptr, big};
    auto& image = *icon.GetComponent<Engine::Image>();

    fi.SetIndex(2);
    EXPECT_EQ(image.sprite(), big);
    EXPECT_EQ(icon.transform().sizeDelta(), (Engine::Vector2{80, 60}));
    // The index moves even though the entry is null, so afterwards index() and the picture no
    // longer agree.
    fi.SetIndex(1);
    EXPECT_EQ(fi.index(), 1);
    EXPECT_EQ(image.sprite(), big) << "an empty entry leaves the image as it is";
    fi.lockedSize = true;
    // Clamped to 0, so the small sprite appears, while the lock keeps the 80 × 60 left by the big
    // one.
    fi.SetIndex(-4);
    EXPECT_EQ(fi.index(), 0);
    EXPECT_EQ(image.sprite(), small);
    EXPECT_EQ(icon.transform().sizeDelta(), (Engine::Vector2{80, 60})) << "locked";

    // Another image can be the target.
    Engine::GameObject& other = w.Box("Other");
    fi.targetImage = other.GetComponent<Engine::Image>();
    // Once another target is set, the component's own image keeps the sprite it last showed.
    fi.SetIndex(2);
    EXPECT_EQ(other.GetComponent<Engine::Image>()->sprite(), big);
    EXPECT_EQ(image.sprite(), small);
}

TEST(UIFrameIndex, HandsItsSpriteSetToTheLanguageSwitcher) {
    WidgetWorld w;
    Engine::GameObject& icon = w.Box("Icon");
    auto& fi = icon.AddComponent<NoxUtils::UIFrameIndex>();
    auto a = SizedSprite("zh", 10, 10), b = SizedSprite("en", 12, 12);
    fi.sprites = {a};
    // Starting from the base class Component makes this a real lookup at run time. From
    // UIFrameIndex itself it would be a plain upcast, settled by the compiler.
    auto* frames = dynamic_cast<NoxUtils::I18n::IFrameSprites*>(static_cast<Engine::Component*>(&fi));
    ASSERT_NE(frames, nullptr) << "I18NFrameIndex finds it by this interface";
    EXPECT_EQ(frames->FrameSprites(), std::vector<std::shared_ptr<Engine::Sprite>>{a});
    frames->SetFrameSprites({b, a});
    // Index 0 was sprite a in the old list and is b in the new one, so the picture proves that the
    // exchanged list is read.
    fi.SetIndex(0);
    EXPECT_EQ(icon.GetComponent<Engine::Image>()->sprite(), b);
}

TEST(UIPivotIndex, SetsThePivotOfItsRectangle) {
    WidgetWorld w;
    Engine::GameObject& box = w.Box("Box");
    auto& pi = box.AddComponent<NoxUtils::UIPivotIndex>();
    pi.pivots = {{0, 0}, {0.5f, 1}, {1, 0.5f}};
    struct Case {
        int set, stored;
        Engine::Vector2 pivot;
    };
    // Each case gives the index asked for, the index kept and the pivot expected: 8 is kept as 2,
    // the last entry, and -1 as 0.
    for (auto c : {Case{1, 1, {0.5f, 1}}, Case{8, 2, {1, 0.5f}}, Case{-1, 0, {0, 0}}}) {
        pi.SetIndex(c.set);
        EXPECT_EQ(pi.index(), c.stored) << c.set;
        EXPECT_EQ(box.transform().pivot(), c.pivot) << c.set;
    }
    EXPECT_EQ(pi.GetPivot(5), (Engine::Vector2{1, 0.5f}));
}

TEST(UIPositionIndex, MovesItsTargetOnlyOnceCreated) {
    WidgetWorld w;
    auto detached = Engine::GameObject::CreateDetached("Marker");
    auto& pos = detached->AddComponent<NoxUtils::UIPositionIndex>();
    pos.postions = {{0, 0, 0}, {30, 40, 0}, {-10, 5, 0}};
    // Before creation SetIndex stores the index and leaves the transform alone.
    pos.SetIndex(1);
    EXPECT_EQ(pos.index(), 1);
    EXPECT_EQ(detached->transform().localPosition(), Engine::Vector3::zero()) << "not created yet";

    // The stored index 1 is not applied on creation, so the marker stays at zero until SetIndex is
    // called again.
    Engine::GameObject& marker = Engine::GameObject::Attach(std::move(detached), w.canvas);
    EXPECT_EQ(marker.transform().localPosition(), Engine::Vector3::zero()) << "creation does not move it";
    pos.SetIndex(5);
    EXPECT_EQ(pos.index(), 2);
    EXPECT_EQ(marker.transform().localPosition(), (Engine::Vector3{-10, 5, 0}));

    Engine::GameObject& other = Engine::GameObject::Create("Other", w.canvas);
    // The target decides which object moves: the marker stays where index 2 put it, at (-10, 5,
    // 0).
    pos.targetTransform = &other.transform();
    pos.SetIndex(1);
    EXPECT_EQ(other.transform().localPosition(), (Engine::Vector3{30, 40, 0}));
    EXPECT_EQ(marker.transform().localPosition(), (Engine::Vector3{-10, 5, 0}));
}

} // namespace

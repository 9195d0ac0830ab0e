/*
 * Checks the two ways to make a tree of objects from a pattern: copying a living one, and running
 * a builder registered under a template name. Both give a tree whose components wake after it is
 * complete. A copy also gets OnCloned before it wakes, with a map that turns references into the
 * original tree into references into the copy. The helper components record what they saw in Awake
 * and OnCloned, and the tests compare those records afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "tests/engine/core/Probe.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::Log;
using EngineTest::Probe;
using EngineTest::Take;

namespace {

// A component with references inside and outside its own tree, as a template wires them.
struct Holder : Behaviour {
    Ref<GameObject> icon;       // a child of the same tree
    Ref<Probe> probe;           // a component in the same tree
    Ref<RectTransform> outside; // something elsewhere in the scene
    Ref<Holder> self;           // itself
    int value = 0;
    int awakes = 0; // copied along with the rest, so the copy counts on from the original
    // Keeps the value of awakes at the time of OnCloned; -1 means the component has not been told
    // of being a copy.
    int awakesAtClone = -1;

    void Awake() override { ++awakes; }
    // Called on the copy, whose references still point where the original's did. Remap redirects
    // those whose target was copied along and leaves the others, such as outside, as they are. A
    // component that holds references into its own tree has to do this for each of them.
    void OnCloned(const CloneMap& map) override {
        awakesAtClone = awakes;
        icon.Remap(map);
        probe.Remap(map);
        outside.Remap(map);
        self.Remap(map);
    }
};

// Checks, when it wakes, that the tree its builder made is already complete.
struct SeesSiblings : Behaviour {
    size_t childrenAtAwake = 0;
    bool siblingAtAwake = false;
    void Awake() override {
        childrenAtAwake = gameObject().childCount();
        siblingAtAwake = GetComponent<Probe>() != nullptr;
    }
};

// Stands in for a capture in the template's builder. It is set just while the Badge test runs and
// is null otherwise.
Log* g_badgeLog = nullptr;

} // namespace

TEST(Instantiate, CopiesTheTreeAndPointsInternalReferencesIntoTheCopy) {
    Log log;
    Runtime rt;
    auto& elsewhere = GameObject::Create("Elsewhere");
    auto& original = GameObject::Create("Item");
    original.transform().SetAnchoredPosition({12, 34});
    auto& holder = original.AddComponent<Holder>();
    auto& icon = GameObject::Create("Icon", &original);
    // The icon is switched off before the label gets its probe, so the original's probe never
    // wakes. The log stays empty until the copy's icon is activated.
    icon.SetActive(false);
    auto& probe = GameObject::Create("Label", &icon).AddComponent<Probe>(&log, "label");
    holder.icon = &icon;
    holder.probe = &probe;
    holder.outside = &elsewhere.transform();
    holder.self = &holder;
    holder.value = 7;
    auto& parent = GameObject::Create("Parent");

    GameObject& copy = Instantiate(original, &parent);
    EXPECT_EQ(copy.name(), "Item(Clone)");
    EXPECT_EQ(copy.parent(), &parent);
    ASSERT_EQ(copy.childCount(), 1u);
    GameObject& copyIcon = *copy.child(0);
    EXPECT_EQ(copyIcon.name(), "Icon") << "only the root is renamed";
    EXPECT_FALSE(copyIcon.activeSelf()) << "active flags are copied";
    EXPECT_EQ(copy.transform().anchoredPosition(), Vector2(12, 34));

    auto* copyHolder = copy.GetComponent<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    EXPECT_NE(copyHolder, &holder);
    EXPECT_EQ(copyHolder->value, 7);
    EXPECT_EQ(copyHolder->awakesAtClone, 1) << "references are remapped before the copy wakes";
    // The original woke once when its Holder was added, the copy took over that 1, and its own
    // Awake made it 2.
    EXPECT_EQ(copyHolder->awakes, 2);
    EXPECT_EQ(copyHolder->icon.Get(), &copyIcon);
    EXPECT_EQ(copyHolder->probe.Get(), copyIcon.Find("Label")->GetComponent<Probe>());
    EXPECT_EQ(copyHolder->outside.Get(), &elsewhere.transform()) << "outside references stay";
    EXPECT_EQ(copyHolder->self.Get(), copyHolder);
    EXPECT_EQ(holder.icon.Get(), &icon) << "the original is untouched";

    // Independent: changing or destroying the copy leaves the original alone.
    copy.transform().SetAnchoredPosition({0, 0});
    copyIcon.SetActive(true);
    EXPECT_EQ(original.transform().anchoredPosition(), Vector2(12, 34));
    EXPECT_EQ(Take(log), (Log{"label.Awake", "label.OnEnable"})) << "only the copy's label woke";
    DestroyImmediate(&copy);
    // The copy's label is gone, yet the original's reference still has its target, so the two
    // trees share no objects.
    EXPECT_TRUE(holder.probe);
    EXPECT_EQ(Take(log), (Log{"label.OnDisable", "label.OnDestroy"}));
}

TEST(Instantiate, KeepsWorldPlacementWhenAsked) {
    Runtime rt;
    auto& original = GameObject::Create("Item");
    original.transform().SetAnchoredPosition({100, 0});
    auto& parent = GameObject::Create("Parent");
    parent.transform().SetAnchoredPosition({40, 40});
    parent.transform().SetLocalScale({2, 2, 1});
    // The copy keeps its local position (100, 0) under a parent at (40, 40) with scale 2: x = 40 +
    // 2 * 100 = 240 and y = 40 + 2 * 0 = 40.
    Vector3 local = Instantiate(original, &parent, false).transform().position();
    EXPECT_NEAR(local.x, 240, 1e-3f);
    EXPECT_NEAR(local.y, 40, 1e-3f);
    // Here the copy keeps the place it had in the world, (100, 0), whatever the parent's position
    // and scale.
    Vector3 world = Instantiate(original, &parent, true).transform().position();
    EXPECT_NEAR(world.x, 100, 1e-3f);
    EXPECT_NEAR(world.y, 0, 1e-3f);
}

TEST(Templates, BuildAFreshTreeThatWakesOnlyWhenComplete) {
    Log log;
    Runtime rt;
    g_badgeLog = &log;
    // The registry outlives the test, so the builder captures nothing.
    Templates::Register("tests/core/Badge", [](GameObject& root) {
        // Added before the children and the Probe on purpose. If it woke at once, it would see no
        // children and no sibling, and the checks below would fail.
        root.AddComponent<SeesSiblings>();
        GameObject::Create("Icon", &root);
        GameObject::Create("Count", &root);
        root.AddComponent<Probe>(g_badgeLog, "badge");
        if (g_badgeLog) g_badgeLog->push_back("built");
    });
    EXPECT_TRUE(Templates::Has("tests/core/Badge"));
    auto& parent = GameObject::Create("Parent");

    GameObject* a = Instantiate("tests/core/Badge", &parent);
    GameObject* b = Instantiate("tests/core/Badge");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The name is the last part of the template's path with "(Clone)" added.
    EXPECT_EQ(a->name(), "Badge(Clone)");
    EXPECT_EQ(a->parent(), &parent);
    EXPECT_EQ(b->scene(), &rt.scenes().ActiveScene());
    auto* watcher = a->GetComponent<SeesSiblings>();
    EXPECT_EQ(watcher->childrenAtAwake, 2u);
    EXPECT_TRUE(watcher->siblingAtAwake);
    // "built" is the builder's last act, so each tree wakes after its builder has returned, and
    // the first is awake before the second is begun.
    EXPECT_EQ(Take(log),
              (Log{"built", "badge.Awake", "badge.OnEnable", "built", "badge.Awake", "badge.OnEnable"}));
    // The log is about to go out of scope while the builder stays registered, so the pointer must
    // not outlive it.
    g_badgeLog = nullptr;
}

TEST(Templates, AnUnknownNameGivesNothing) {
    Runtime rt;
    EXPECT_EQ(Instantiate("tests/core/NoSuchTemplate"), nullptr);
    EXPECT_TRUE(rt.scenes().ActiveScene().roots().empty());
}

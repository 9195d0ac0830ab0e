/*
 * Tests three ways of reusing objects: a pool component on a holder object, a factory that makes
 * such pools by name, and a plain pool class. Each keeps a hidden template and a stack of hidden
 * copies; Get shows a copy or makes one, and Put hides it and stacks it again. Destruction and
 * timed returns need game time, so the tests step the runtime before checking them. Small world
 * structs build the hierarchy each test starts from.
 */
#include "framework/pool/BhvEasyPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "framework/pool/BhvEasyRecycle.h"
#include "framework/pool/IPoolRecycle.h"
#include "framework/pool/InstancePool.h"
#include "framework/pool/PoolFactory.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;

constexpr float kFrame = 1.f / 60;

// Counts the pool's calls on a pooled object.
struct RecycleProbe : Engine::Behaviour, BhvEasyPool::IPoolRecycle, IPoolRecycle {
    int gets = 0, puts = 0;
    // Two interfaces declare this method, one nested in BhvEasyPool and one at global scope. A
    // single override answers both, so the probe works with either kind of pool.
    void OnRecycleGet() override { ++gets; }
    void OnRecyclePut() override { ++puts; }
};

// A pool object with a template child "Item" and `extraChildren` other children, then the pool.
struct PoolWorld {
    // Declared first, so the runtime exists before the objects below are created and outlasts the
    // other members.
    Engine::Runtime rt;
    GameObject& holder = GameObject::Create("Pool");
    GameObject& item = GameObject::Create("Item", &holder);
    BhvEasyPool* pool = nullptr;

    explicit PoolWorld(int extraChildren = 0, int initCacheSize = 5) {
        item.transform().SetLocalPosition({10, 20, 0});
        item.transform().SetLocalScale({2, 2, 1});
        for (int i = 0; i < extraChildren; ++i) GameObject::Create("Extra", &holder);
        // The holder is inactive while the pool is added and configured, so that the pool starts
        // with initCacheSize already set. On an active holder it would start with the default
        // size.
        holder.SetActive(false);
        pool = &holder.AddComponent<BhvEasyPool>();
        pool->initCacheSize = initCacheSize;
        holder.SetActive(true);
    }
    // Looks at each child's own flag, so the hidden template is counted along with the returned
    // copies.
    int HiddenChildren() const {
        int n = 0;
        for (auto& c : holder.children()) n += c->activeSelf() ? 0 : 1;
        return n;
    }
};

TEST(BhvEasyPool, MakesCopiesInAdvanceOnlyWhileItHoldsNoMoreChildrenThanItWouldMake) {
    struct Case {
        int children; // the template included
        size_t made;
    };
    // With a size of 5, a holder of 1 child gets 5 copies and ends with 6, and one of 5 children
    // ends with 10. At 6 children none are made, since the holder counts as filled already.
    for (auto c : {Case{1, 5}, Case{5, 5}, Case{6, 0}}) {
        PoolWorld w(c.children - 1);
        EXPECT_EQ(w.pool->stack.size(), c.made) << c.children;
        EXPECT_EQ(w.holder.childCount(), c.children + c.made) << c.children;
        EXPECT_EQ(w.pool->cloneObject.Get(), &w.item) << c.children;
        EXPECT_FALSE(w.item.activeSelf()) << c.children;
        for (auto& copy : w.pool->stack) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->name(), "Item");
            EXPECT_EQ(copy->parent(), &w.holder);
        }
        // cacheCount includes the template, and is compared when copies were made.
        if (c.made) {
            EXPECT_EQ(w.pool->cacheCount, static_cast<int>(w.holder.childCount())) << c.children;
        }
    }
}

TEST(BhvEasyPool, GetShowsACopyPlacedLikeTheTemplate) {
    PoolWorld w(0, 1);
    GameObject& elsewhere = GameObject::Create("Elsewhere");
    GameObject* a = w.pool->Get();
    // Moves the object to another parent and changes its place and scale, so that the next Get has
    // to undo all three.
    a->SetParent(&elsewhere);
    a->transform().SetLocalPosition({-300, 5, 0});
    a->transform().SetLocalScale({0.1f, 0.1f, 1});
    w.pool->Put(a);
    ASSERT_EQ(w.pool->Get(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->parent(), &w.holder);
    // World positions are compared, which also catches a wrong parent transform.
    Engine::Vector3 at = a->transform().position(), want = w.item.transform().position();
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    EXPECT_EQ(a->transform().localScale(), (Engine::Vector3{2, 2, 1}));
    // An empty stack makes a fresh copy, named like the template.
    GameObject* fresh = w.pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->name(), "Item");
    EXPECT_TRUE(fresh->activeInHierarchy());
}

TEST(BhvEasyPool, HandsBackTheLastReturnedFirstAndKeepsAnObjectOnce) {
    PoolWorld w(0, 0);
    GameObject* a = w.pool->Get();
    GameObject* b = w.pool->Get();
    w.pool->Put(a);
    w.pool->Put(b);
    // Returning b twice must not stack it twice, or two later callers would be given the same
    // object.
    w.pool->Put(b);
    EXPECT_EQ(w.pool->stack.size(), 2u);
    EXPECT_EQ(w.pool->Get(), b);
    EXPECT_EQ(w.pool->Get(), a);
    // Null is ignored, so the stack stays empty.
    w.pool->Put(nullptr);
    EXPECT_TRUE(w.pool->stack.empty());
}

TEST(BhvEasyPool, TellsThePooledObjectWhenTakenAndReturned) {
    PoolWorld w(0, 0);
    GameObject* a = w.pool->Get();
    // The probe is added after the first Get, so that call is not counted and gets ends at 1.
    auto& probe = a->AddComponent<RecycleProbe>();
    w.pool->Put(a);
    w.pool->Get();
    EXPECT_EQ(probe.puts, 1);
    EXPECT_EQ(probe.gets, 1);
}

TEST(BhvEasyPool, PutAfterADelayWaitsOnTheGameClock) {
    PoolWorld w(0, 0);
    GameObject* a = w.pool->Get();
    w.pool->Put(a, 0.5f);
    w.rt.Advance(0.4f);
    EXPECT_TRUE(a->activeSelf());
    w.rt.Advance(0.2f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(w.pool->stack.size(), 1u);
}

TEST(BhvEasyPool, PutAllReturnsTheShownChildrenAndClearAllKeepsOnlyTheTemplate) {
    PoolWorld w(0, 2);
    w.pool->Get();
    w.pool->Get();
    w.pool->Get(); // one fresh copy
    // Both prepared copies and a fresh one are showing, so the template is the one hidden child.
    // After PutAll the three copies join it, which makes four.
    EXPECT_EQ(w.HiddenChildren(), 1);
    w.pool->PutAll();
    EXPECT_EQ(w.pool->stack.size(), 3u);
    EXPECT_EQ(w.HiddenChildren(), 4);
    w.pool->ClearAll();
    // The stack empties at once, but the destroyed copies leave the holder when a frame is
    // stepped.
    w.rt.Step(kFrame);
    EXPECT_TRUE(w.pool->stack.empty());
    ASSERT_EQ(w.holder.childCount(), 1u);
    EXPECT_EQ(w.holder.child(0), &w.item);
}

TEST(BhvEasyPool, InitAddsCopiesOfTheGivenTemplate) {
    PoolWorld w(0, 0);
    GameObject& other = GameObject::Create("Other", &w.holder);
    other.SetActive(false);
    w.pool->Init(&other, 2);
    EXPECT_EQ(w.pool->cloneObject.Get(), &other);
    ASSERT_EQ(w.pool->stack.size(), 2u);
    EXPECT_EQ(w.pool->stack[0]->name(), "Other");
    // The children are the first template, the new one and its two copies.
    EXPECT_EQ(w.holder.childCount(), 4u);
}

TEST(BhvEasyPool, FillChildMakesTheLayoutHoldExactlyTheCount) {
    struct Case {
        int before, count;
    };
    // 3 to 0 and 3 to 1 return the surplus to the pool, 1 to 4 takes three more from it, and 2 to
    // 2 changes nothing.
    for (auto c : {Case{3, 0}, Case{3, 1}, Case{1, 4}, Case{2, 2}}) {
        PoolWorld w(0, 0);
        GameObject& layout = GameObject::Create("Layout");
        for (int i = 0; i < c.before; ++i) w.pool->Get()->SetParent(&layout, false);
        GameObject* first = c.before ? layout.child(0) : nullptr;
        w.pool->FillChild(&layout.transform(), c.count);
        EXPECT_EQ(layout.childCount(), static_cast<size_t>(c.count)) << c.before << "->" << c.count;
        // The stack began empty, so it holds exactly the surplus; when the layout grows, the
        // maximum with 0 gives an empty stack.
        EXPECT_EQ(w.pool->stack.size(), static_cast<size_t>(std::max(0, c.before - c.count)))
            << c.before << "->" << c.count;
        for (auto& child : layout.children()) {
            EXPECT_TRUE(child->activeSelf());
            EXPECT_EQ(child->name(), "Item");
        }
        if (first && c.count > 0) {
            EXPECT_EQ(layout.child(0), first); // the first ones stay
        }
    }
}

TEST(BhvEasyRecycle, ReturnsItsObjectAfterItsLifetimeUnlessTheLifetimeIsZero) {
    struct Case {
        float lifeTimeMax;
        bool returnedAt04, returnedAt06;
    };
    for (auto c : {Case{0.5f, false, true}, Case{0, false, false}}) {
        PoolWorld w(0, 0);
        // Set on the template, so that each copy carries the component and its lifetime.
        w.item.AddComponent<BhvEasyRecycle>().lifeTimeMax = c.lifeTimeMax;
        GameObject* obj = w.pool->Get();
        w.rt.Advance(0.4f);
        EXPECT_EQ(!obj->activeSelf(), c.returnedAt04) << c.lifeTimeMax;
        w.rt.Advance(0.2f);
        EXPECT_EQ(!obj->activeSelf(), c.returnedAt06) << c.lifeTimeMax;
        w.rt.Advance(10);
        // Ten seconds on, the object is still stacked just once, and a lifetime of 0 has never
        // returned it.
        EXPECT_EQ(w.pool->stack.size(), c.returnedAt06 ? 1u : 0u) << c.lifeTimeMax;
        if (c.returnedAt06) { // taken again, it lives its full lifetime once more
            EXPECT_EQ(w.pool->Get(), obj);
            w.rt.Advance(0.4f);
            EXPECT_TRUE(obj->activeSelf());
            w.rt.Advance(0.2f);
            EXPECT_FALSE(obj->activeSelf());
        }
    }
}

TEST(BhvEasyRecycle, DestroysAnObjectWithNoPoolAbove) {
    Engine::Runtime rt;
    GameObject& loose = GameObject::Create("Loose");
    loose.AddComponent<BhvEasyRecycle>().lifeTimeMax = 0.1f;
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    Engine::Ref<GameObject> ref = &loose;
    rt.Advance(0.2f);
    EXPECT_FALSE(ref);
}

// A world with a factory over "fx/<name>" templates.
struct FactoryWorld {
    Engine::Runtime rt;
    GameObject& root = GameObject::Create("Effects");
    // Built from root, so it must stay declared after it.
    PoolFactory factory{&root.transform(), "fx"};
    FactoryWorld() {
        // The name combines the factory's folder "fx" with the pool's name. The Glow child lets a
        // test confirm that copies bring their children along.
        Engine::Templates::Register("fx/PoolTestSpark",
                                    [](GameObject& g) { GameObject::Create("Glow", &g); });
    }
};

TEST(PoolFactory, MakesANamedPoolFromTheTemplateOnFirstUse) {
    FactoryWorld w;
    BhvEasyPool* pool = w.factory.GetPool("PoolTestSpark");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(w.factory.GetPool("PoolTestSpark"), pool);
    EXPECT_EQ(pool->gameObject().name(), "PoolTestSpark");
    EXPECT_EQ(pool->gameObject().parent(), &w.root);
    EXPECT_TRUE(pool->gameObject().activeInHierarchy());
    EXPECT_EQ(pool->stack.size(), 3u); // made with its template already set
    ASSERT_TRUE(pool->cloneObject);
    EXPECT_FALSE(pool->cloneObject->activeSelf());
    GameObject* spark = pool->Get();
    EXPECT_EQ(spark->name(), "PoolTestSpark");
    EXPECT_NE(spark->Find("Glow"), nullptr);

    // The pool exists already, so the new size is ignored and the same pool comes back.
    EXPECT_EQ(w.factory.CreatePool("PoolTestSpark", 9), pool);
    EXPECT_EQ(w.factory.GetPool("NoSuchEffect"), nullptr);
}

TEST(PoolFactory, GetObjectFromPoolMakesNoCopyBeyondTheCap) {
    FactoryWorld w;
    BhvEasyPool* pool = w.factory.CreatePool("PoolTestSpark", 2); // the template and two copies
    ASSERT_NE(pool, nullptr);
    // The template and two copies make 3, the number that the caps below are compared with.
    ASSERT_EQ(pool->cacheCount, 3);
    EXPECT_NE(w.factory.GetObjectFromPool("PoolTestSpark", 2), nullptr); // free copies are always given
    EXPECT_NE(w.factory.GetObjectFromPool("PoolTestSpark", 2), nullptr);
    // The stack is empty and 3 is above the cap of 2, so nothing is given. A cap of 3 still allows
    // one more copy, because the count must exceed the cap to be refused.
    EXPECT_EQ(w.factory.GetObjectFromPool("PoolTestSpark", 2), nullptr);
    EXPECT_NE(w.factory.GetObjectFromPool("PoolTestSpark", 3), nullptr);
    // A cap of 0 means no limit.
    EXPECT_NE(w.factory.GetObjectFromPool("PoolTestSpark", 0), nullptr);
    EXPECT_EQ(w.factory.GetObjectFromPool("NoSuchEffect", 0), nullptr);
}

TEST(PoolFactory, PutPooledObjectReturnsToThePoolOrDestroys) {
    FactoryWorld w;
    GameObject* spark = w.factory.GetObjectFromPool("PoolTestSpark", 0);
    w.factory.PutPooledObject(spark, "PoolTestSpark");
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(w.factory.GetPool("PoolTestSpark")->stack.size(), 3u);
    Engine::Ref<GameObject> stray = &GameObject::Create("Stray");
    // No pool has this name, so the object is destroyed instead of being kept.
    w.factory.PutPooledObject(stray, "NoSuchEffect");
    w.rt.Step(kFrame);
    EXPECT_FALSE(stray);

    w.factory.ClearAll();
    w.rt.Step(kFrame);
    // Clearing keeps the pool itself and its template, which is the one child left.
    EXPECT_EQ(w.factory.GetPool("PoolTestSpark")->gameObject().childCount(), 1u);
}

TEST(InstancePool, KeepsCopiesOfTheParentsFirstChildUnderTheParent) {
    Engine::Runtime rt;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& item = GameObject::Create("Item", &parent);
    item.AddComponent<RecycleProbe>();
    // Without a template argument the pool takes the parent's first child and hides it.
    InstancePool pool(nullptr, &parent.transform(), 2);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(pool.cloneObject.Get(), &item);
    ASSERT_EQ(pool.stack.size(), 2u);
    GameObject* a = pool.Get();
    // These copies keep the "(Clone)" suffix, whereas BhvEasyPool names its copies like the
    // template.
    EXPECT_EQ(a->name(), "Item(Clone)");
    EXPECT_TRUE(a->activeSelf());
    // Making copies in advance does not count as taking them, so the probe has seen one Get.
    EXPECT_EQ(a->GetComponent<RecycleProbe>()->gets, 1);
    pool.Get();
    // The two earlier calls used up the prepared copies, so this one makes a new copy under the
    // same parent.
    GameObject* fresh = pool.Get();
    EXPECT_EQ(fresh->parent(), &parent);
    pool.PutAll();
    EXPECT_EQ(pool.stack.size(), 3u);
    pool.Clear(true);
    rt.Step(kFrame);
    EXPECT_EQ(parent.childCount(), 1u);

    // With neither a template nor a parent there is nothing to copy, and Get returns null.
    InstancePool empty(nullptr, nullptr, 2);
    EXPECT_EQ(empty.Get(), nullptr);
}

} // namespace

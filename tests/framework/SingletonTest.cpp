/*
 * Compares the lifetimes of four singleton bases, each making its instance on the first Instance()
 * call. The plain one lasts until Destroy, the behaviour one lives in the persistent scene until
 * its object, the app or the runtime ends, the per-scene one goes with the active scene, and the
 * scriptable one is filled from a settings file. The behaviour tests create a Runtime first,
 * because the objects live in its scenes. They watch an instance through Engine::Ref, which turns
 * false once the object is gone.
 */
#include "framework/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/SceneSingletonBehaviour.h"
#include "framework/SingletonBehaviour.h"
#include "framework/SingletonScriptable.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Counted : NoxUtils::Singleton<Counted> {
    // Numbers the instances, so a remade one is recognised even if it lands at the same address.
    static inline int made = 0;
    int id = ++made;
};

TEST(Singleton, MakesOneInstanceUntilDestroyed) {
    // Clears an instance that an earlier run in the same process may have left.
    Counted::Destroy();
    Counted& a = Counted::Instance();
    EXPECT_EQ(&a, &Counted::Instance());
    int first = a.id;
    Counted::Destroy();
    EXPECT_NE(Counted::Instance().id, first);
}

struct Service : NoxUtils::SingletonBehaviour<Service> {
    bool sawItselfInAwake = false;
    // Instance() is called from within Awake, so the instance must already be registered by then.
    void Awake() override { sawItselfInAwake = &Instance() == this; }
};

struct Named : NoxUtils::SingletonBehaviour<Named> {
    // Replaces the name shown in the brackets, which would otherwise come from the type itself, as
    // in "[Service]".
    static std::string_view TypeName() { return "AudioManager"; }
};

struct PerScene : NoxUtils::SceneSingletonBehaviour<PerScene> {};

TEST(SingletonBehaviour, LivesOnANamedObjectThatSurvivesSceneLoads) {
    Engine::Runtime rt;
    Service& s = Service::Instance();
    EXPECT_EQ(&s, &Service::Instance());
    EXPECT_EQ(s.gameObject().name(), "[Service]");
    EXPECT_EQ(s.gameObject().scene(), &rt.scenes().PersistentScene());
    EXPECT_TRUE(s.gameObject().activeInHierarchy());
    EXPECT_TRUE(s.sawItselfInAwake); // Awake may already use Instance() without making a second one
    EXPECT_EQ(Named::Instance().gameObject().name(), "[AudioManager]");
}

TEST(SingletonBehaviour, IsMadeAgainAfterItsObjectWasDestroyed) {
    Engine::Runtime rt;
    Engine::Ref<Service> first = &Service::Instance();
    Engine::Destroy(&first->gameObject());
    // The step lets the requested destruction take effect before the reference is checked.
    rt.Step(1.f / 60);
    ASSERT_FALSE(first);
    Service& second = Service::Instance();
    EXPECT_TRUE(second.gameObject().activeInHierarchy());
    // One root means that the old object has left the scene and just one new object was made.
    EXPECT_EQ(rt.scenes().PersistentScene().roots().size(), 1u);
}

TEST(SingletonBehaviour, NeverHandsOutAnInstanceOfAnEndedRuntime) {
    uint64_t firstId = 0;
    {
        Engine::Runtime rt;
        // Keeps the id rather than the address, since a later instance could be placed in the same
        // memory.
        firstId = Service::Instance().instanceId();
    }
    Engine::Runtime rt;
    Service& s = Service::Instance();
    EXPECT_NE(s.instanceId(), firstId);
    EXPECT_EQ(s.gameObject().scene(), &rt.scenes().PersistentScene());
}

TEST(SingletonBehaviour, GoesWhenTheAppQuits) {
    Engine::Runtime rt;
    Engine::Ref<Service> s = &Service::Instance();
    rt.NotifyQuit();
    // As with a plain destroy, the instance is checked after one more step.
    rt.Step(1.f / 60);
    EXPECT_FALSE(s);
    EXPECT_TRUE(rt.scenes().PersistentScene().roots().empty());
}

TEST(SceneSingletonBehaviour, GoesWithItsScene) {
    Engine::Runtime rt;
    rt.scenes().RegisterScene("Next", [](Engine::Scene&) {});
    Engine::Ref<PerScene> first = &PerScene::Instance();
    EXPECT_EQ(first->gameObject().scene(), &rt.scenes().ActiveScene());
    EXPECT_EQ(first->gameObject().name(), "[PerScene]");
    rt.NotifyQuit(); // not destroyed by a quit
    rt.Step(1.f / 60);
    EXPECT_TRUE(first);
    rt.scenes().LoadScene("Next");
    // No step is needed here: the old scene and its objects are gone when LoadScene returns.
    EXPECT_FALSE(first);
    EXPECT_EQ(PerScene::Instance().gameObject().scene(), &rt.scenes().ActiveScene());
}

struct Tuning : NoxUtils::SingletonScriptable<Tuning> {
    int speed = -1; // -1: made fresh
    Tuning() = default;
    explicit Tuning(const Engine::SettingsAsset& asset) : speed(asset.Value("speed", 0)) {}
};

TEST(SingletonScriptable, PrefersTheAndroidSettingsThenThePlainOnesThenAFreshAsset) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("plintor-scriptable-" + std::to_string(::getpid()));
    struct Case {
        bool android, plain;
        int speed;
    };
    // With both files present the Android value 7 wins over 3, with the plain file alone it is 3,
    // and with neither the default -1 stays.
    for (auto c : {Case{true, true, 7}, Case{false, true, 3}, Case{false, false, -1}}) {
        fs::remove_all(root);
        fs::create_directories(root / "config");
        if (c.android) std::ofstream(root / "config/Tuning_Android.json") << R"({"speed": 7})";
        if (c.plain) std::ofstream(root / "config/Tuning.json") << R"({"speed": 3})";
        Engine::Resources::SetRoots({root});
        // Without this, Instance() would hand out the object loaded for the previous row and never
        // look at the new files.
        Tuning::Destroy();
        EXPECT_EQ(Tuning::Instance().speed, c.speed) << c.android << c.plain;
        EXPECT_EQ(&Tuning::Instance(), &Tuning::Instance());
    }
    // The instance and the roots outlive the test, so both are put back before the folder goes.
    Tuning::Destroy();
    Engine::Resources::ResetRoots();
    fs::remove_all(root);
}

} // namespace

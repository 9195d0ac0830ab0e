/*
 * Runs UIManager in a small engine world and checks the windows it makes from templates, the
 * forwarding of presses and toggles, the touch lock, click delays and sorting canvases, then
 * UIBase's order of refresh and animation. UIWorld sets up the scene: it registers the templates,
 * configures a manager on a detached object and attaches that under a canvas, which wakes the
 * manager. Tests then call the manager directly, or queue pointer events and step frames so that a
 * press takes the real input path to the window. Input and UIManager::Instance are static, so they
 * carry over from one world to the next unless reset or cleared.
 */
#include "framework/ui/UIManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/IUIMessageTarget.h"
#include "framework/ui/IUIPopAnimator.h"
#include "framework/ui/UIBase.h"

using NoxUtils::UIManager;

namespace {

// --- test windows

// Records the names of the pressed controls; wires itself as the game's windows do.
struct WinA : Engine::Behaviour, NoxUtils::IUIMessageTarget {
    // Shared by all WinA objects and never reset on its own, so a test sets it to 0 before
    // counting.
    static inline int woken = 0;
    std::vector<std::string> clicks;
    std::vector<std::string> toggles;
    void Awake() override {
        ++woken;
        // Wires the buttons that exist under this window now. Instance is used unchecked, so a
        // manager must have woken before any WinA does.
        UIManager::Instance->AddBtnListener(transform());
    }
    void OnBtnClick(Engine::RectTransform& trsTarget) override {
        clicks.push_back(trsTarget.gameObject().name());
    }
    void OnToggle(Engine::Toggle& toggle) override {
        // Kept as text such as "TogMusic=on", so the entry holds the state at the time of the
        // message even if the toggle changes later.
        toggles.push_back(toggle.gameObject().name() + (toggle.isOn() ? "=on" : "=off"));
    }
};
// A second window type, and one that no template carries.
struct WinB : Engine::Behaviour {};
struct WinOrphan : Engine::Behaviour {};
// A second receiver of the same window's messages.
struct ClickEcho : Engine::Behaviour, NoxUtils::IUIMessageTarget {
    std::vector<std::string> clicks;
    void OnBtnClick(Engine::RectTransform& trsTarget) override {
        clicks.push_back(trsTarget.gameObject().name());
    }
};

// The Image gives the button a graphic for the pointer to hit; `pos` is relative to the button's
// anchor in the parent.
Engine::GameObject& AddButton(Engine::GameObject& parent, const std::string& name, Engine::Vector2 pos) {
    auto& g = Engine::GameObject::Create(name, &parent);
    g.transform().SetAnchoredPosition(pos);
    g.transform().SetSizeDelta({200, 100});
    g.AddComponent<Engine::Image>();
    g.AddComponent<Engine::Button>();
    return g;
}

// Laid out stretched, with a scale, turn and offsets that the manager must undo.
void MessyPlacement(Engine::GameObject& root) {
    root.transform().Stretch();
    root.transform().SetLocalScale({0.5f, 0.5f, 1});
    root.transform().SetLocalEulerAngles({0, 0, 30});
    root.transform().SetAnchoredPosition({40, -20});
    root.transform().SetSizeDelta({-100, -60});
}

// Runs for each UIWorld, so the same paths are registered many times in one process and Register
// must accept that. A manager uses just the paths in its own mTemplateList.
void RegisterTemplates() {
    Engine::Templates::Register("tests/ui/WinA", [](Engine::GameObject& root) {
        MessyPlacement(root);
        root.AddComponent<WinA>();
        // The two buttons are 600 apart and 100 high, so a tap at the centre of one cannot land on
        // the other.
        AddButton(root, "BtnOk", {0, 300});
        AddButton(root, "BtnClose", {0, -300}).SetActive(false); // wired although hidden
    });
    // Carries the same component as the template above, so which of the two is used depends on the
    // list order alone.
    Engine::Templates::Register("tests/ui/WinA_Second",
                                [](Engine::GameObject& root) { root.AddComponent<WinA>(); });
    Engine::Templates::Register("tests/ui/WinB", [](Engine::GameObject& root) {
        root.transform().Stretch();
        root.AddComponent<WinB>();
    });
}

// Routes the default logger into memory while alive.
class LogCapture {
public:
    // Remembers the current default logger before replacing it. The sink keeps the last 64 lines,
    // so older ones drop out in a longer run.
    LogCapture()
        : m_sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
          m_previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_sink);
        // Puts the level in front, as in "error|some text"; Errors() depends on this form.
        logger->set_pattern("%l|%v");
        spdlog::set_default_logger(logger);
    }
    // Being in the destructor, this also puts the old logger back when a failed ASSERT leaves the
    // test early.
    ~LogCapture() { spdlog::set_default_logger(m_previous); }
    // Counts lines that begin with "error|" and hold the given text anywhere. rfind with position
    // 0 can match only at the start, so a warning that mentions the same text is not counted.
    int Errors(const std::string& containing) const {
        int n = 0;
        for (const auto& line : m_sink->last_formatted())
            if (line.rfind("error|", 0) == 0 && line.find(containing) != std::string::npos) ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

// A headless world: a root canvas, and under it the stretched container that carries the
// manager. The manager's settings are made before it wakes, as a scene template makes them.
struct UIWorld {
    // Goes away with the world and takes the manager with it. The pointers below own nothing and
    // must not be used once their object has been destroyed.
    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* container = nullptr;
    UIManager* manager = nullptr;

    // `templates` becomes the manager's list. `setup` gets the manager and its still detached
    // object, so it can add children or preset a blocker that the manager will find when it
    // starts.
    explicit UIWorld(std::vector<std::string> templates = {"tests/ui/WinA", "tests/ui/WinB"},
                     const std::function<void(UIManager&, Engine::GameObject&)>& setup = {}) {
        Engine::Input::Reset();
        RegisterTemplates();
        canvas = &Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // On a detached object the added manager does not wake yet, which leaves time to fill in
        // its settings.
        auto root = Engine::GameObject::CreateDetached("Windows");
        root->transform().Stretch();
        manager = &root->AddComponent<UIManager>();
        manager->mTemplateList = std::move(templates);
        if (setup) setup(*manager, *root);
        // Hands the object over to the canvas and wakes the manager, so settings read at start
        // must be in place before this line. The `manager` pointer stays valid because the object
        // itself is kept.
        container = &Engine::GameObject::Attach(std::move(root), canvas);
    }
    ~UIWorld() { Engine::Input::Reset(); }

    void Step(int frames = 1) {
        // With a fixed frame of 1/60 s, tests can turn seconds into steps: 0.5 s is 30 frames.
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60.f);
    }
    // A press and release at the centre of `target`, by real pointer events.
    void Tap(const Engine::GameObject& target) {
        Engine::Vector3 p = target.transform().position();
        Engine::Input::QueuePointer(Engine::PointerAction::Down, {p.x, p.y});
        // Both events are queued before the step, so one frame handles the whole click. A tap
        // therefore also moves the game time on by one frame.
        Engine::Input::QueuePointer(Engine::PointerAction::Up, {p.x, p.y});
        Step();
    }
    Engine::GameObject* blocker() const { return manager->mBlocker.Get(); }
};

// --- windows

TEST(UIManager, MakesAWindowFromItsTemplateOnFirstUseAndKeepsIt) {
    UIWorld w;
    WinA::woken = 0;
    ASSERT_EQ(w.container->childCount(), 0u);
    WinA* first = w.manager->GetWindow<WinA>(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WinA::woken, 1) << "the template's sample must never wake";
    EXPECT_EQ(first->gameObject().name(), "WinA(Clone)");
    EXPECT_EQ(first->gameObject().parent(), w.container);
    EXPECT_TRUE(first->gameObject().activeSelf());

    // The template left a scale of 0.5, a turn of 30 degrees and offsets. All must be back to
    // neutral, and with stretched anchors a size delta of 0 then gives the container's full size.
    Engine::RectTransform& rt = first->transform();
    EXPECT_EQ(rt.localScale(), Engine::Vector3::one());
    EXPECT_EQ(rt.localEulerAngles(), Engine::Vector3::zero());
    EXPECT_EQ(rt.anchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_EQ(rt.sizeDelta(), Engine::Vector2(0, 0));
    EXPECT_EQ(rt.size(), w.container->transform().size()) << "fills its container";

    w.Step();
    // Both calls must find the existing child: the same pointer, one child and a single Awake show
    // that no second clone was made.
    EXPECT_EQ(w.manager->GetWindow<WinA>(true), first);
    EXPECT_EQ(w.manager->OpenWindow<WinA>(), first);
    EXPECT_EQ(w.container->childCount(), 1u);
    EXPECT_EQ(WinA::woken, 1);
}

TEST(UIManager, GetWindowShowsOrHidesAndKeepsTheWindowsPlace) {
    UIWorld w;
    // Made hidden by GetWindow(false): it exists but is not open.
    WinB* b = w.manager->GetWindow<WinB>(false);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FALSE(w.manager->IsWindowOpen<WinB>());

    WinA* a = w.manager->OpenWindow<WinA>();
    ASSERT_NE(a, nullptr);
    // The hidden WinB still occupies place 0, so the new window gets index 1.
    EXPECT_EQ(a->gameObject().siblingIndex(), 1) << "a new window goes last";
    EXPECT_TRUE(w.manager->IsWindowOpen<WinA>());

    // A found window keeps its place; a visible one asked for hidden is hidden and returned.
    EXPECT_EQ(w.manager->GetWindow<WinB>(true), b);
    EXPECT_EQ(b->gameObject().siblingIndex(), 0);
    EXPECT_TRUE(w.manager->IsWindowOpen<WinB>());
    EXPECT_EQ(w.manager->GetWindow<WinA>(false), a);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(w.manager->IsWindowOpen<WinA>());
}

TEST(UIManager, TheFirstChildInSiblingOrderWinsAndTheSecondIsUntouched) {
    UIWorld w({"tests/ui/WinB"}, [](UIManager&, Engine::GameObject& root) {
        Engine::GameObject::Create("Plain", &root);
        Engine::GameObject::Create("First", &root).AddComponent<WinB>();
        auto& second = Engine::GameObject::Create("Second", &root);
        second.AddComponent<WinB>();
        second.SetActive(false);
    });
    // The search goes by component type in sibling order. Plain has no WinB and is passed over;
    // First is taken whether it is shown or hidden, so the second call hides First and never
    // reaches Second.
    WinB* found = w.manager->GetWindow<WinB>(true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "First");
    found = w.manager->GetWindow<WinB>(false);
    EXPECT_EQ(found->gameObject().name(), "First");
    EXPECT_FALSE(w.container->Find("Second")->activeSelf());
    EXPECT_EQ(w.container->childCount(), 3u) << "nothing made from the template";
    EXPECT_EQ(w.manager->GetWindowByName("Second"), w.container->Find("Second"));
    // A name has to match in full; the beginning of one finds nothing.
    EXPECT_EQ(w.manager->GetWindowByName("Secon"), nullptr);
}

TEST(UIManager, TemplatesAreSearchedInListOrder) {
    UIWorld w({"tests/ui/WinB", "tests/ui/WinA_Second", "tests/ui/WinA"});
    // Two templates carry WinA, and the one earlier in the list is chosen.
    EXPECT_EQ(w.manager->GetFromTemplate<WinA>(), "tests/ui/WinA_Second");
    EXPECT_EQ(w.manager->GetFromTemplate<WinB>(), "tests/ui/WinB");
    EXPECT_EQ(w.manager->GetFromTemplate<WinOrphan>(), "");
    // The clone is named after the last part of its template's path, with "(Clone)" added.
    EXPECT_EQ(w.manager->OpenWindow<WinA>()->gameObject().name(), "WinA_Second(Clone)");
}

TEST(UIManager, AMissingTemplateIsLoggedAtStartAndAskingForItGivesNone) {
    // Has to exist before the world, because the missing template is reported while UIWorld's
    // constructor runs.
    LogCapture log;
    UIWorld w({"tests/ui/NoSuchWindow", "tests/ui/WinB"});
    EXPECT_EQ(log.Errors("tests/ui/NoSuchWindow"), 1) << "checked when the manager starts";

    EXPECT_EQ(w.manager->GetWindow<WinOrphan>(true), nullptr);
    EXPECT_EQ(w.manager->OpenWindow<WinA>(), nullptr); // its template is not in the list
    EXPECT_EQ(log.Errors("WinOrphan"), 1);
    // The failed requests must not leave an empty object behind in the container.
    EXPECT_EQ(w.container->childCount(), 0u);
    EXPECT_FALSE(w.manager->IsWindowOpen<WinOrphan>());
    EXPECT_NE(w.manager->OpenWindow<WinB>(), nullptr) << "the other templates still work";
    w.Step();
}

TEST(UIManager, TheInstanceIsClearedWhenItsManagerGoes) {
    auto w = std::make_unique<UIWorld>();
    EXPECT_EQ(UIManager::Instance, w->manager);
    Engine::Destroy(w->container);
    w->Step();
    EXPECT_EQ(UIManager::Instance, nullptr);

    // A manager that goes after the next one woke leaves the next one in place.
    w.reset();
    // The old world was reset first because this assignment would otherwise build the new one
    // before destroying the old, leaving two runtimes alive at once.
    w = std::make_unique<UIWorld>();
    UIManager* old = w->manager;
    // Added to an attached object, this manager wakes at once and takes over Instance. The old one
    // may then clear Instance only if it still points to itself.
    auto& next = Engine::GameObject::Create("NextWindows", w->canvas).AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance, &next);
    Engine::Destroy(&old->gameObject());
    w->Step();
    EXPECT_EQ(UIManager::Instance, &next);
    w.reset();
    EXPECT_EQ(UIManager::Instance, nullptr);
}

TEST(UIManager, HideOnStartKeepsOnlyTheEnterList) {
    struct Case {
        bool hideOnStart;
        std::vector<int> enter;
        // One digit per child in sibling order, 1 for shown and 0 for hidden.
        std::string expected;
    };
    // Child c2 starts hidden. With {1, 3} the start hides c0 and gives "0101"; listing all four
    // even shows c2, giving "1111". Without hideOnStart the children stay as they were made,
    // "1101".
    for (const auto& c : {Case{true, {1, 3}, "0101"}, Case{true, {}, "0000"},
                          Case{true, {0, 1, 2, 3}, "1111"}, Case{false, {1}, "1101"}}) {
        UIWorld w({}, [&](UIManager& m, Engine::GameObject& root) {
            for (int i = 0; i < 4; ++i) {
                auto& child = Engine::GameObject::Create("c" + std::to_string(i), &root);
                child.SetActive(i != 2); // one hidden by its template
            }
            m.hideOnStart = c.hideOnStart;
            // Comes after the loop because root.child(i) needs the children to exist.
            for (int i : c.enter) m.mEnterList.emplace_back(root.child(i));
        });
        std::string shown;
        for (const auto& child : w.container->children()) shown += child->activeSelf() ? '1' : '0';
        EXPECT_EQ(shown, c.expected) << c.hideOnStart << " " << c.enter.size();
        EXPECT_EQ(w.container->child(0)->name(), "c0") << "the children keep their order";
    }
}

TEST(UIManager, AButtonPressReachesTheWindowWithTheButtonsName) {
    UIWorld w;
    WinA* window = w.manager->OpenWindow<WinA>();
    // Joins after WinA has woken and wired its buttons, yet hears both presses, so a receiver need
    // not be there at the time of wiring.
    auto& echo = window->gameObject().AddComponent<ClickEcho>();
    Engine::GameObject* ok = window->gameObject().Find("BtnOk");
    Engine::GameObject* close = window->gameObject().Find("BtnClose");
    w.Step();

    w.Tap(*ok);
    // Showing the button is enough, since it was wired while hidden.
    close->SetActive(true);
    w.Tap(*close);
    EXPECT_EQ(window->clicks, (std::vector<std::string>{"BtnOk", "BtnClose"}));
    EXPECT_EQ(echo.clicks, window->clicks) << "every receiver on the window's object is told";

    // A button made after the wiring is not wired; wiring again doubles every message.
    AddButton(window->gameObject(), "BtnLate", {300, 0});
    w.Step();
    w.Tap(*window->gameObject().Find("BtnLate"));
    EXPECT_EQ(window->clicks.size(), 2u);
    // This call reaches BtnLate, but it also adds a second listener to BtnOk beside the first. A
    // window should therefore wire its buttons once, after they have all been made.
    w.manager->AddBtnListener(window->transform());
    window->clicks.clear();
    w.Tap(*ok);
    EXPECT_EQ(window->clicks, (std::vector<std::string>{"BtnOk", "BtnOk"}));
}

TEST(UIManager, ToggleChangesReachTheWindowWithTheToggle) {
    UIWorld w;
    WinA* window = w.manager->OpenWindow<WinA>();
    auto& box = Engine::GameObject::Create("TogMusic", &window->gameObject());
    box.transform().SetSizeDelta({120, 120});
    box.AddComponent<Engine::Image>();
    box.AddComponent<Engine::Toggle>();
    // WinA's Awake wires only buttons, and this toggle was made later still, so it needs a call of
    // its own.
    w.manager->AddToggleListener(window->transform());
    w.Step();
    w.Tap(box);
    w.Tap(box);
    // The toggle starts off, so the first tap reports on and the second off.
    EXPECT_EQ(window->toggles, (std::vector<std::string>{"TogMusic=on", "TogMusic=off"}));
}

// --- touch lock and blocker

TEST(UIManager, TheBlockerCoversEverythingAndStartsHidden) {
    UIWorld w;
    Engine::GameObject* blocker = w.blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->name(), "[Blocker]");
    EXPECT_EQ(blocker->parent(), w.canvas) << "under the nearest canvas";
    EXPECT_FALSE(blocker->activeSelf());
    auto* canvas = blocker->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 29999);
    auto* image = blocker->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // Alpha 0 makes the blocker invisible, while raycastTarget below still lets it catch touches.
    EXPECT_EQ(image->color(), Engine::Color(1, 1, 1, 0));
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_NE(blocker->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_NE(blocker->GetComponent<Engine::Button>(), nullptr);
    EXPECT_EQ(blocker->transform().size(), w.canvas->transform().size());

    // It must swallow touches aimed at a window on its own pop-up canvas, too.
    WinA* window = w.manager->OpenWindow<WinA>();
    // A canvas of its own on another layer sorts apart from the root canvas, so being the last
    // sibling would not be enough for the blocker to cover this window.
    UIManager::SetupSortingOrder(window->gameObject(), true, 500);
    window->GetComponent<Engine::Canvas>()->SetSortingLayerName("PopUp");
    w.Step();
    w.manager->LockUserTouch(true);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(blocker->siblingIndex(), static_cast<int>(w.canvas->childCount()) - 1);
    w.Tap(*window->gameObject().Find("BtnOk"));
    EXPECT_TRUE(window->clicks.empty());
    w.manager->LockUserTouch(false);
    // The same tap gets through once unlocked, which shows that the blocker stopped the first one
    // and not a missed position.
    w.Tap(*window->gameObject().Find("BtnOk"));
    EXPECT_EQ(window->clicks.size(), 1u);
}

TEST(UIManager, APresetBlockerIsUsedAndNoBlockerMeansNoLock) {
    Engine::GameObject* preset = nullptr;
    UIWorld w({}, [&](UIManager& m, Engine::GameObject& root) {
        preset = &Engine::GameObject::Create("MyBlocker", &root);
        m.mBlocker = preset;
    });
    EXPECT_EQ(w.blocker(), preset);
    // The preset object was created active, so the manager must have hidden it at the start.
    EXPECT_FALSE(preset->activeSelf());
    EXPECT_EQ(w.canvas->Find("[Blocker]"), nullptr);

    Engine::Destroy(preset);
    w.Step();
    w.manager->LockUserTouch(true); // nothing to show: nothing happens
    w.manager->LockUserTouch(0.5f);
    // The timed lock would end after 30 frames; 40 steps go past that point, so its end without a
    // blocker is covered too.
    w.Step(40);
    EXPECT_EQ(w.canvas->FindDeep("[Blocker]"), nullptr);
}

// The game time at which the blocker goes after two timed locks, the second made
// `secondAt` seconds after the first.
double UnlockTime(float first, float secondAt, float second) {
    // The result is an absolute game time, which relies on the clock starting at 0 with each new
    // world.
    UIWorld w;
    // The wait below stops up to 0.0001 s early, so that rounding in the summed frame times does
    // not add an extra frame.
    w.manager->LockUserTouch(first);
    while (Engine::Time::timeAsDouble() < secondAt - 1e-4) w.Step();
    w.manager->LockUserTouch(second);
    // Gives up after 600 frames, 10 s, so a lock that never ends fails the comparison and does not
    // hang the test.
    for (int i = 0; i < 600 && w.blocker()->activeSelf(); ++i) w.Step();
    return Engine::Time::timeAsDouble();
}

TEST(UIManager, OfTwoTimedLocksTheOneEndingLastDecides) {
    struct Case {
        float first, secondAt, second, unlockAt;
    };
    // The expected time is the later of `first` and `secondAt + second`. In the first case the
    // second lock would end at 0.6, so 1.0 stands; in the second it ends at 1.2 and wins. The
    // third is a tie at 0.5, and in the last the first lock is over before the second begins.
    for (auto c : {Case{1.0f, 0.2f, 0.4f, 1.0f}, Case{0.4f, 0.2f, 1.0f, 1.2f}, Case{0.5f, 0.25f, 0.25f, 0.5f},
                   Case{0.3f, 0.5f, 0.5f, 1.0f}}) {
        // A lock can end only on a frame, so up to one and a half frames of difference are
        // allowed.
        EXPECT_NEAR(UnlockTime(c.first, c.secondAt, c.second), c.unlockAt, 1.5 / 60)
            << c.first << " then " << c.second << " at " << c.secondAt;
    }
}

TEST(UIManager, APlainLockIsNotUndoneByAnEarlierTimedOne) {
    UIWorld w;
    w.manager->LockUserTouch(0.5f);
    w.Step(6);
    // At 0.1 s the timed lock has 0.4 s left. The plain lock has no end time, so the 60 frames
    // that follow run past 0.5 s without unlocking; only the call with false does that.
    w.manager->LockUserTouch(true);
    w.Step(60);
    EXPECT_TRUE(w.blocker()->activeSelf());
    w.manager->LockUserTouch(false);
    EXPECT_FALSE(w.blocker()->activeSelf());
}

TEST(UIManager, TellsWhetherThePointerIsOverTheInterface) {
    UIWorld w;
    WinA* window = w.manager->OpenWindow<WinA>();
    w.Step();
    EXPECT_FALSE(w.manager->IsTouchedUI()) << "no pointer seen yet";
    Engine::Vector3 ok = window->gameObject().Find("BtnOk")->transform().position();
    Engine::Input::QueuePointer(Engine::PointerAction::Move, {ok.x, ok.y});
    w.Step();
    EXPECT_TRUE(w.manager->IsTouchedUI());
    // BtnOk is left behind, BtnClose is hidden and the window's own object has no Image, so no
    // graphic of the window is under this point.
    Engine::Input::QueuePointer(Engine::PointerAction::Move, {400, -800});
    w.Step();
    EXPECT_FALSE(w.manager->IsTouchedUI());
}

// --- counts, delays and sorting

TEST(UIManager, DialogNumsCountsTheShownChildrenMinusOne) {
    UIWorld w;
    w.manager->RefreshDialogNums();
    // No window exists yet, so 0 - 1 gives -1. Later a hidden WinB adds nothing, and two shown
    // windows give 1. The blocker is a child of the canvas, not of the container, and stays out of
    // the count.
    EXPECT_EQ(w.manager->dialogNums, -1);
    w.manager->OpenWindow<WinA>();
    w.manager->GetWindow<WinB>(false);
    w.manager->RefreshDialogNums();
    EXPECT_EQ(w.manager->dialogNums, 0);
    w.manager->OpenWindow<WinB>();
    w.manager->RefreshDialogNums();
    EXPECT_EQ(w.manager->dialogNums, 1);
}

TEST(UIManager, ClickDelaysCountDownByTheFrame) {
    UIWorld w;
    UIManager& m = *w.manager;
    EXPECT_FALSE(m.IsClickDelay("never"));
    m.ResetClickDelay("play", 0.1f);
    m.ResetClickDelay("shop", 1.0f);
    m.ResetClickDelay("play", 0.04f); // overwritten, not entered twice
    EXPECT_EQ(m.allClickKeys, (std::vector<std::string>{"play", "shop"}));
    EXPECT_TRUE(m.IsClickDelay("play"));
    int frames = 0;
    // Each RefreshClickDelay takes off the time of the latest frame, so it is called once per
    // step. From 0.04 the delay falls to about 0.023, 0.007 and -0.01, ending in the third frame.
    while (m.IsClickDelay("play") && frames < 100) {
        w.Step();
        m.RefreshClickDelay();
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "0.04 s at 1/60 s a frame";
    EXPECT_LE(m.clickDelay["play"], 0);
    EXPECT_GT(m.clickDelay["play"], -1.f / 60);
    EXPECT_NEAR(m.clickDelay["shop"], 1.0f - 3.f / 60, 1e-5);
    // About -0.01 by now; a further refresh must not push it lower.
    const float spent = m.clickDelay["play"];
    w.Step();
    m.RefreshClickDelay();
    EXPECT_EQ(m.clickDelay["play"], spent) << "a spent delay stays where it ended";
}

TEST(UIManager, SetupSortingOrderGivesAnOwnCanvasOnce) {
    UIWorld w;
    auto& panel = Engine::GameObject::Create("Panel", w.container);
    // The group and its alpha are there beforehand and must be kept, not replaced by a fresh one.
    panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    UIManager::SetupSortingOrder(panel, false, 12);
    // The second call reuses the canvas and raycaster of the first and only changes their
    // settings: order 12 becomes 40 and the raycaster is switched on.
    UIManager::SetupSortingOrder(panel, true, 40);
    EXPECT_EQ(panel.GetComponents<Engine::Canvas>().size(), 1u);
    EXPECT_EQ(panel.GetComponents<Engine::GraphicRaycaster>().size(), 1u);
    ASSERT_EQ(panel.GetComponents<Engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(panel.GetComponent<Engine::CanvasGroup>()->alpha(), 0.5f);
    EXPECT_TRUE(panel.GetComponent<Engine::GraphicRaycaster>()->enabled());
    EXPECT_TRUE(panel.GetComponent<Engine::Canvas>()->overrideSorting());
    EXPECT_EQ(panel.GetComponent<Engine::Canvas>()->sortingOrder(), 40);
    // The flag switches the raycaster off but leaves the component in place.
    UIManager::SetupSortingOrder(panel, false, 40);
    EXPECT_FALSE(panel.GetComponent<Engine::GraphicRaycaster>()->enabled());
}

// --- the window base

struct FakeAnimator : Engine::Behaviour, NoxUtils::IUIPopAnimator {
    // Must be set before the window is shown, as both callbacks use it unchecked. Pointing it at
    // the window's own list records refreshes and animations in one order.
    std::vector<std::string>* log = nullptr;
    void OnPlayAnimationIn() override { log->push_back("in"); }
    void OnPlayAnimationOut() override { log->push_back("out"); }
};
struct SimpleWindow : NoxUtils::UIBase {
    std::vector<std::string> log;
    void Refresh() override { log.push_back("refresh"); }
    void Show() { Init(); }
};

TEST(UIBase, InitRefreshesThenEntersAndCloseExitsThroughTheAnimator) {
    UIWorld w;
    auto& g = Engine::GameObject::Create("Window", w.container);
    auto& window = g.AddComponent<SimpleWindow>();
    window.Show();
    window.Close(); // no animator yet: only the refresh shows
    EXPECT_EQ(window.log, (std::vector<std::string>{"refresh"}));
    // Added after a first Show and Close and still used by the next ones, so the window must not
    // settle for good on having no animator.
    g.AddComponent<FakeAnimator>().log = &window.log;
    window.Show();
    window.Close();
    EXPECT_EQ(window.log, (std::vector<std::string>{"refresh", "refresh", "in", "out"}));
}

} // namespace

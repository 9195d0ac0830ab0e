/*
 * Exercises string-keyed events and the components built around them. Listeners are registered
 * under an event name with a typed delegate, and a dispatch calls them in the order they were
 * added. The callbacks write to one shared log, so a single comparison covers which ones ran, how
 * often and in what order. The global event table outlives a test, so tests that use it begin with
 * an object that empties the log and the table. The later tests cover a component that re-raises a
 * global event, click forwarding between objects, and trigger flags tied to the first frame.
 */
#include "framework/events/GlobalEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "framework/events/AutoTrigger.h"
#include "framework/events/EventForward.h"
#include "framework/events/GlobalEventListener.h"
#include "framework/events/GlobalEvents.h"
#include "tests/framework/FrameworkLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxEvents::EventTarget;
using NoxEvents::GlobalDelegate;
using NoxEvents::GlobalEvent;

// Outlives the single test, so leftovers from one test would show up in the next unless Clean
// empties it first.
std::vector<std::string> heard;

struct Listener {
    std::string name;
    void OnPing() { heard.push_back(name + " ping"); }
    void OnPong() { heard.push_back(name + " pong"); }
    void OnScore(int score, std::string who) {
        heard.push_back(name + " " + who + " " + std::to_string(score));
    }
};

void FreePing() {
    heard.push_back("free ping");
}

// Declare it first in a test. It is then destroyed last, after the listeners, and Dispose drops
// delegates that still point to them before another test can dispatch.
struct Clean {
    Clean() {
        heard.clear();
        GlobalEvent::Dispose();
    }
    ~Clean() { GlobalEvent::Dispose(); }
};

TEST(GlobalEvent, TheSameCallbackListensOnceAndCallbacksRunInOrder) {
    Clean clean;
    Listener a{"a"}, b{"b"};
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&a, &Listener::OnPing));
    // A newly built delegate with the same owner and method counts as the same callback, so this
    // second add has no effect. FreePing below is recognised by its function alone.
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&a, &Listener::OnPing));
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&b, &Listener::OnPing));
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&FreePing));
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&FreePing));
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a ping", "b ping", "free ping"}));

    heard.clear();
    // Removal goes by the same equality, so the caller need not keep the delegate it registered.
    GlobalEvent::Removelistener("ping", GlobalDelegate<>(&a, &Listener::OnPing));
    GlobalEvent::Removelistener("ping", GlobalDelegate<>(&FreePing));
    GlobalEvent::Dispatcher("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"b ping"}));
    GlobalEvent::Removelistener("ping", GlobalDelegate<>(&b, &Listener::OnPing));
    // Taking out the last callback also clears the name, so HasListener turns false.
    EXPECT_FALSE(GlobalEvent::Target().HasListener("ping"));
}

TEST(GlobalEvent, ArgumentsReachTheCallbacksAndAnotherSignatureIsRefused) {
    Clean clean;
    FrameworkTest::LogCapture log;
    Listener a{"a"};
    GlobalEvent::Addlistener("score", GlobalDelegate<int, std::string>(&a, &Listener::OnScore));
    // The first listener fixes the signature of an event name. This one takes no arguments, so it
    // is refused with an error and OnScore stays registered.
    GlobalEvent::Addlistener("score", GlobalDelegate<>(&a, &Listener::OnPing));
    EXPECT_EQ(log.Count("error", "Linsten: score Error,You Must linsten Same Signed Function"), 1);
    // The literal "Ann" has to arrive as the std::string that OnScore takes, so the match is not
    // on the raw argument types.
    GlobalEvent::Dispatcher("score", 30, "Ann");
    GlobalEvent::Dispatcher("score", 1.5f, "Ann"); // does not fit: nothing is called
    GlobalEvent::Dispatcher("score");
    EXPECT_EQ(heard, (std::vector<std::string>{"a Ann 30"}));
    // One error for the float in place of the int, one for the missing arguments; the matching
    // dispatch logs none.
    EXPECT_EQ(log.Count("error", "Dispatcher: score"), 2);
    GlobalEvent::Dispatcher("nobody listens", 1); // quietly nothing
}

TEST(GlobalEvent, RemoveTargetTakesOutExactlyThatOwnersCallbacks) {
    Clean clean;
    Listener x{"x"}, y{"y"};
    // On "ping" y listened last; on "pong" x did. Removing y must keep x on both and drop y on both.
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&x, &Listener::OnPing));
    GlobalEvent::Addlistener("ping", GlobalDelegate<>(&y, &Listener::OnPing));
    GlobalEvent::Addlistener("pong", GlobalDelegate<>(&y, &Listener::OnPong));
    GlobalEvent::Addlistener("pong", GlobalDelegate<>(&x, &Listener::OnPong));
    // The owner given with a lambda serves as its tag: the body does not use y, yet
    // RemoveTarget(&y) finds it by that pointer.
    GlobalEvent::Addlistener("pong", GlobalDelegate<>(&y, [] { heard.push_back("y lambda"); }));
    GlobalEvent::RemoveTarget(&y);
    GlobalEvent::Dispatcher("ping");
    GlobalEvent::Dispatcher("pong");
    EXPECT_EQ(heard, (std::vector<std::string>{"x ping", "x pong"}));
    GlobalEvent::RemoveTarget(&x);
    EXPECT_FALSE(GlobalEvent::Target().HasListener("ping"));
    EXPECT_FALSE(GlobalEvent::Target().HasListener("pong"));
}

TEST(GlobalEvent, ACallbackMayRemoveAnotherWhileTheEventRuns) {
    Clean clean;
    EventTarget target;
    Listener b{"b"};
    // No owner here, just a lambda. It captures target by reference and changes the listener list
    // that is being walked at that moment.
    GlobalDelegate<> first(nullptr, [&] {
        heard.push_back("first");
        target.Remove("ping", GlobalDelegate<>(&b, &Listener::OnPing));
    });
    target.Listen("ping", first);
    target.Listen("ping", GlobalDelegate<>(&b, &Listener::OnPing));
    target.Dispatcher("ping");
    target.Dispatcher("ping");
    // The removal counts at once: b comes after first in the list and is skipped even in the first
    // dispatch. In the second dispatch the Remove finds nothing and does no harm.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(target.ListenerCount("ping"), 1u);
}

TEST(GlobalEventListener, RaisesItsEventsWhileEnabled) {
    Clean clean;
    Engine::Runtime rt;
    auto& listener = Engine::GameObject::Create("Listener").AddComponent<NoxEvents::GlobalEventListener>();
    int raised = 0;
    listener.events.Add([&] { ++raised; });
    GlobalEvent::Dispatcher("DefaultEvent");
    // Disabling ends the subscription, so the next dispatch is not counted.
    listener.SetEnabled(false);
    GlobalEvent::Dispatcher("DefaultEvent");
    // Changed while disabled, the name takes effect on enabling. The count is 1 from the first
    // DefaultEvent, 0 from the next two and 1 from BackHome, which makes 2.
    listener.EVENT_NAME = NoxEvents::GlobalEvents::BackHome;
    listener.SetEnabled(true);
    GlobalEvent::Dispatcher("DefaultEvent");
    GlobalEvent::Dispatcher("BackHome");
    EXPECT_EQ(raised, 2);
    // Destroying the object must unsubscribe the component too, or the dispatch below would reach
    // a dead listener.
    Engine::DestroyImmediate(&listener.gameObject());
    GlobalEvent::Dispatcher("BackHome");
    EXPECT_EQ(raised, 2);
}

struct Clickable : Engine::Behaviour, Engine::IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(Engine::PointerEventData&) override { ++clicks; }
};

TEST(EventForward, PassesClicksOnAndReportsOnlyWhenTheTargetTookThem) {
    Engine::Runtime rt;
    auto& area = Engine::GameObject::Create("Area").AddComponent<EventForward>();
    auto& button = Engine::GameObject::Create("Button").AddComponent<Clickable>();
    auto& plain = Engine::GameObject::Create("Plain");
    std::vector<std::string> order;
    // SuccessAction is a single slot and OnAreaClick a list of callbacks; both write to order so
    // that their sequence can be compared.
    area.SuccessAction = [&] { order.push_back("success"); };
    area.OnAreaClick.Add([&] { order.push_back("area"); });
    Engine::PointerEventData click;

    area.OnPointerClick(click); // no target
    area.target = &plain;
    area.OnPointerClick(click); // a target without click handlers
    EXPECT_TRUE(order.empty());
    area.target = &button.gameObject();
    area.OnPointerClick(click);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"success", "area"}));
}

TEST(AutoTrigger, FlagsOfTheFirstFrameClearAtItsEndAndLaterOnesStay) {
    Engine::Runtime rt;
    auto& owner = Engine::GameObject::Create("Owner");
    // Any Behaviour will do here. The object without one, further down, gets a warning and keeps
    // its flag.
    owner.AddComponent<Clickable>();
    AutoTrigger triggers(owner);
    triggers.SetTrigger("jump");
    // Setting a flag twice is harmless: one clearing at the end of the frame removes it.
    triggers.SetTrigger("jump");
    EXPECT_TRUE(triggers.GetTrigger("jump"));
    EXPECT_FALSE(triggers.GetTrigger("land"));
    rt.Step(1.f / 60);
    EXPECT_FALSE(triggers.GetTrigger("jump"));
    // Set after the first frame has ended, so no clearing is due and the flag outlasts half a
    // second of frames.
    triggers.SetTrigger("land");
    rt.Advance(0.5f);
    EXPECT_TRUE(triggers.GetTrigger("land"));

    FrameworkTest::LogCapture log;
    AutoTrigger loose(Engine::GameObject::Create("NoBehaviour"));
    loose.SetTrigger("x");
    rt.Step(1.f / 60);
    EXPECT_TRUE(loose.GetTrigger("x"));
    EXPECT_EQ(log.Count("warning", "NoBehaviour"), 1);
}

} // namespace

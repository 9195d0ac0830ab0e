/*
 * Exercises the message center, a single shared instance that keeps handlers by string key in two
 * kinds: those without arguments and those taking an EventData. Emit picks the kind by whether
 * data is passed, and On returns a token with which Off takes one handler out again. EventData
 * carries numbered parameters and converts them to text, numbers and bools on request.
 */
#include "framework/events/MessageCenter.h"
#include "tests/framework/FrameworkLog.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using NoxEvents::MessageCenter;

// The instance is shared by the whole process, so it is emptied before and after each test;
// handlers left behind would refer to locals that are gone.
struct Bus {
    MessageCenter& mc = MessageCenter::Instance();
    Bus() { mc.ClearAll(); }
    ~Bus() { mc.ClearAll(); }
};

TEST(MessageCenter, EmitsToEveryHandlerOfTheKeyAndKindInOrder) {
    Bus bus;
    std::vector<std::string> got;
    bus.mc.On("score", [&] { got.push_back("first"); });
    auto second = bus.mc.On("score", [&] { got.push_back("second"); });
    bus.mc.On("score", [&](MessageCenter::EventData d) { got.push_back("data " + d.CorventToString(1)); });
    bus.mc.On("other", [&] { got.push_back("other"); });

    // Without data this reaches the two plain handlers, and the Emit with d below reaches the data
    // handler. Neither touches the other kind.
    bus.mc.Emit("score");
    MessageCenter::EventData d;
    // The first argument is parameter 0, so 42 is parameter 1, the one the handler reads.
    d.SetData({}, 42);
    bus.mc.Emit("score", d);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "data 42"}));

    got.clear();
    bus.mc.Off("score", second);
    bus.mc.Emit("score");
    EXPECT_EQ(got, (std::vector<std::string>{"first"}));
}

TEST(MessageCenter, UnknownKeysAreWarnedAndRemoveDropsBothKinds) {
    Bus bus;
    FrameworkTest::LogCapture log;
    bus.mc.Emit("never");
    bus.mc.Emit("never", {});
    // The key is unknown, so the token does not matter; the warning is about the key.
    bus.mc.Off("never", 1);
    EXPECT_EQ(log.Count("warning", "[emit]没有这个定义的事件:never"), 2);
    EXPECT_EQ(log.Count("warning", "[off]没有这个定义的事件:never"), 1);

    int calls = 0;
    bus.mc.On("k", [&] { ++calls; });
    bus.mc.On("k", [&](MessageCenter::EventData) { ++calls; });
    bus.mc.Remove("k");
    bus.mc.Emit("k");
    bus.mc.Emit("k", {});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count("warning", "[emit]没有这个定义的事件:k"), 2);
}

TEST(MessageCenter, AHandlerMayRemoveItsOwnKeyWhileItRuns) {
    Bus bus;
    int calls = 0;
    bus.mc.On("once", [&] {
        ++calls;
        bus.mc.Remove("once");
    });
    bus.mc.On("once", [&] { ++calls; });
    bus.mc.Emit("once");
    // Remove drops both handlers from the table, yet the running Emit still finishes its round: 2
    // calls, and the key is gone afterwards.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(bus.mc.mDicEvents0.count("once"), 0u);
}

TEST(MessageCenterEventData, ParametersByIdAndTheirConversions) {
    MessageCenter::EventData d;
    d.SetData(std::string("zero"), 7, 2.5f, std::string("12"), true);
    // Five parameters have the ids 0 to 4. An id outside that range, such as 7 or -1, yields
    // parameter 0.
    EXPECT_EQ(std::any_cast<std::string>(d.GetObject(7)), "zero");
    EXPECT_EQ(std::any_cast<std::string>(d.GetObject(-1)), "zero");
    EXPECT_EQ(std::any_cast<int>(d.GetObject(1)), 7);
    EXPECT_EQ(d.CorventToString(2), "2.5");
    EXPECT_EQ(d.CorventToInt(3), 12);
    EXPECT_EQ(d.CorventToInt(2), 2); // 2.5 rounds to even
    EXPECT_FLOAT_EQ(d.CorventToFloat(3), 12);
    EXPECT_TRUE(d.CorventToBool(4));
    EXPECT_EQ(d.CorventToString(4), "True");

    FrameworkTest::LogCapture log;
    EXPECT_EQ(d.CorventToInt(0), 0); // "zero" is no number
    EXPECT_FALSE(d.CorventToBool(0));
    MessageCenter::EventData empty;
    EXPECT_EQ(empty.CorventToString(1), "");
    // One error each for the failed int, the failed bool and the parameter missing from the empty
    // data; each falls back to a default value.
    EXPECT_EQ(log.Count("error"), 3);
}

} // namespace

// The event hub: typed channels, deliveries in subscription order, subscriptions that end
// with their handle or their owner, and handlers that change the subscriptions mid-delivery.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"

namespace engine {
namespace {

// Exercises the engine's event hub with plain structs whose type picks the channel. The tests
// subscribe handlers that record into a list or a counter, publish events, and compare what was
// heard; this works because Publish has run the handlers by the time it returns. A handler stays
// subscribed only while its Subscription handle lives, so the handles are kept in named variables
// or, for a component, in a member. The last test builds its own engine, because it needs a handle
// that outlives one.
struct Scored {
    int points;
};
struct Cleared {};

class EventHubTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after the engine, since its initializer asks the engine for the service.
    EventHub& hub = engine.Service<EventHub>();
    std::vector<std::string> heard;
};

TEST_F(EventHubTest, DeliversEachEventToItsOwnTypesSubscribersInTheOrderTheySubscribed) {
    Subscription first =
        hub.Subscribe<Scored>([&](const Scored& e) { heard.push_back("first " + std::to_string(e.points)); });
    Subscription other = hub.Subscribe<Cleared>([&](const Cleared&) { heard.push_back("cleared"); });
    Subscription second = hub.Subscribe<Scored>(
        [&](const Scored& e) { heard.push_back("second " + std::to_string(e.points)); });
    hub.Publish(Scored{3});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3"}));
    heard.clear();
    hub.Publish(Cleared{});
    EXPECT_EQ(heard, (std::vector<std::string>{"cleared"}));
    EXPECT_EQ(&EventHub::Current(), &hub);
}

TEST_F(EventHubTest, ASubscriptionEndsWithItsHandleAndMovesWithIt) {
    int calls = 0;
    auto count = [&](const Scored&) { ++calls; };
    {
        Subscription scoped = hub.Subscribe<Scored>(count);
        hub.Publish(Scored{1});
    }
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 1);

    // Starts empty outside the block, so that the subscription made inside can outlive the handle
    // that first held it.
    Subscription moved;
    {
        Subscription original = hub.Subscribe<Scored>(count);
        moved = std::move(original);
    }  // the moved-from handle ends nothing
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(moved.Active());
    moved.Cancel();
    // A second cancel on the same handle must do nothing.
    moved.Cancel();
    EXPECT_FALSE(moved.Active());
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 2);

    // Replacing a handle ends the subscription it held.
    Subscription replaced = hub.Subscribe<Scored>(count);
    // The new handler adds 10 where the old one adds 1, so the total tells them apart: 2 + 10 =
    // 12, while 13 would mean that the replaced handler still heard the event.
    replaced = hub.Subscribe<Scored>([&](const Scored&) { calls += 10; });
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 12);
}

class Listener : public Component {
public:
    void OnCreated() override {
        // Passing the component as owner ties the deliveries to it as well as to the handle kept
        // in the member.
        subscription =
            EventHub::Current().Subscribe<Scored>(*this, [](const Scored& e) { total += e.points; });
    }
    // Static, so that the sum can still be read once the listener is gone; the test therefore
    // resets it first.
    static inline int total = 0;
    Subscription subscription;
};

TEST_F(EventHubTest, AnOwnedSubscriptionHearsNothingFromTheRequestToDestroyItsOwner) {
    Listener::total = 0;
    SceneObject& object = engine.GetScene().CreateObject("listener");
    object.AddComponent<Listener>();
    hub.Publish(Scored{2});
    engine.GetScene().Destroy(object);
    hub.Publish(Scored{5});  // the object is still in memory until the end of the frame
    engine.Step(0.0f);
    hub.Publish(Scored{7});  // and then its handle has gone with it
    // Only the first event counts: hearing the 5 as well would give 7, and hearing all three 14.
    EXPECT_EQ(Listener::total, 2);
}

TEST_F(EventHubTest, HandlersMayChangeTheSubscriptionsDuringADelivery) {
    // Declared ahead of the handlers, which capture these handles by reference and use them while
    // a delivery runs.
    Subscription late, self, victim;
    Subscription joiner = hub.Subscribe<Scored>([&](const Scored&) {
        heard.push_back("joiner");
        // The joiner runs in both deliveries; the check keeps the second one from subscribing
        // again.
        if (!late.Active()) late = hub.Subscribe<Scored>([&](const Scored&) { heard.push_back("late"); });
    });
    self = hub.Subscribe<Scored>([&](const Scored&) {
        heard.push_back("self");
        self.Cancel();  // ends itself while it runs
        victim.Cancel();
    });
    victim = hub.Subscribe<Scored>([&](const Scored&) { heard.push_back("victim"); });
    hub.Publish(Scored{1});
    // The victim is cancelled before its turn and is skipped, while the late handler, added during
    // this delivery, waits for the next.
    EXPECT_EQ(heard, (std::vector<std::string>{"joiner", "self"}));
    heard.clear();
    hub.Publish(Scored{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"joiner", "late"}));
}

TEST_F(EventHubTest, AHandlerMayPublishAgainAndTheInnerDeliveryCompletesFirst) {
    Subscription chain = hub.Subscribe<Scored>([&](const Scored& e) {
        heard.push_back("in " + std::to_string(e.points));
        // Publishing 1 nests 2 and then 3, where the recursion stops.
        if (e.points < 3) hub.Publish(Scored{e.points + 1});
        heard.push_back("out " + std::to_string(e.points));
    });
    hub.Publish(Scored{1});
    EXPECT_EQ(heard, (std::vector<std::string>{"in 1", "in 2", "in 3", "out 3", "out 2", "out 1"}));
}

TEST_F(EventHubTest, AHandlerThatThrowsFailsTheRunAndTheOthersStillHear) {
    Subscription thrower = hub.Subscribe<Scored>([&](const Scored& e) {
        if (e.points == 1) {
            heard.push_back("thrower");
            throw std::runtime_error("bad handler");
        }
    });
    Subscription after = hub.Subscribe<Scored>([&](const Scored&) { heard.push_back("after"); });
    hub.Publish(Scored{1});
    EXPECT_EQ(engine.FaultCount(), 1);
    thrower.Cancel();
    Subscription later = hub.Subscribe<Scored>([&](const Scored&) { heard.push_back("later"); });
    hub.Publish(Scored{1});
    // The throw does not escape Publish, and the hub still takes subscriptions and delivers
    // afterwards.
    EXPECT_EQ(heard, (std::vector<std::string>{"thrower", "after", "after", "later"}));
}

TEST(EventHubLifetimeTest, ASubscriptionThatOutlivesItsEngineEndsQuietly) {
    Subscription survivor;
    {
        Engine engine;
        survivor = engine.Service<EventHub>().Subscribe<Scored>([](const Scored&) {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    // The hub has gone with its engine, so cancelling must not reach for it.
    survivor.Cancel();
}

}  // namespace
}  // namespace engine

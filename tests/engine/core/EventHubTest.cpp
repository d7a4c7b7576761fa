// The event hub: typed channels, deliveries in subscription order, subscriptions that end
// with their handle or their owner, and handlers that subscribe, unsubscribe, publish or
// throw in the middle of a delivery.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EventHub.h"
#include "support/LogCapture.h"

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
    Subscription first = hub.Subscribe<Scored>(
        "test", [&](const Scored& e) { heard.push_back("first " + std::to_string(e.points)); });
    Subscription other = hub.Subscribe<Cleared>("test", [&](const Cleared&) { heard.push_back("cleared"); });
    Subscription second = hub.Subscribe<Scored>(
        "test", [&](const Scored& e) { heard.push_back("second " + std::to_string(e.points)); });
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
        Subscription scoped = hub.Subscribe<Scored>("test", count);
        hub.Publish(Scored{1});
    }
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 1);

    Subscription moved;
    {
        Subscription original = hub.Subscribe<Scored>("test", count);
        moved = std::move(original);
    }  // the moved-from handle ends nothing
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(moved.Active());
    moved.Cancel();
    moved.Cancel();
    EXPECT_FALSE(moved.Active());
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 2);

    // Replacing a handle ends the subscription it held.
    Subscription replaced = hub.Subscribe<Scored>("test", count);
    replaced = hub.Subscribe<Scored>("test", [&](const Scored&) { calls += 10; });
    hub.Publish(Scored{1});
    EXPECT_EQ(calls, 12);
}

class Listener : public Component {
public:
    void OnCreated() override {
        subscription = EventHub::Current().Subscribe<Scored>("Listener", *this,
                                                             [](const Scored& e) { total += e.points; });
    }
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

// The failure line says whose handler threw and for which event, so a fault in one of
// several subscribers to the same event is found from the log alone.
TEST_F(EventHubTest, AThrowingHandlersFailureLineNamesItsSubscriberAndItsEvent) {
    SceneObject& object = engine.GetScene().CreateObject("listener");
    const Component& owner = object.AddComponent<Listener>();
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "owned" : "unowned");
        testing_support::LogCapture log;
        const auto loud = [](const Scored&) { throw std::runtime_error("no clip"); };
        const auto quiet = [](const Scored&) {};
        Subscription first = owned ? hub.Subscribe<Scored>("ScoreBoard", owner, quiet)
                                   : hub.Subscribe<Scored>("ScoreBoard", quiet);
        Subscription second = owned ? hub.Subscribe<Scored>("SoundCues", owner, loud)
                                    : hub.Subscribe<Scored>("SoundCues", loud);
        hub.Publish(Scored{1});
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "callback failed: engine::(anonymous namespace)::Scored handler of SoundCues threw "
                                 "std::runtime_error: no clip");
    }
    EXPECT_THROW((void)hub.Subscribe<Scored>("", [](const Scored&) {}), std::invalid_argument);
}

// Handlers that change the hub while it delivers: what each case publishes, and who hears
// what ("<who> <points>"), in order.
struct ReentrancyCase {
    const char* name;
    // Subscribes the case's handlers through the fixture.
    void (*subscribe)(class EventHubReentrancyTest&);
    std::vector<int> published;
    std::vector<std::string> heard;
    int faults = 0;
    friend void PrintTo(const ReentrancyCase& c, std::ostream* os) { *os << c.name; }
};

class EventHubReentrancyTest : public EventHubTest, public ::testing::WithParamInterface<ReentrancyCase> {
public:
    // Subscribes `who`, which notes each event it hears and then runs `then` with it.
    Subscription& Hear(std::string who, std::function<void(int points)> then = {}) {
        held.push_back(std::make_unique<Subscription>(hub.Subscribe<Scored>(
            who, [this, who, then = std::move(then)](const Scored& e) {
                heard.push_back(who + " " + std::to_string(e.points));
                if (then) then(e.points);
            })));
        return *held.back();
    }
    EventHub& Hub() { return hub; }
    std::vector<std::string>& Heard() { return heard; }
    // Each held apart, so that the handle of a handler stays put while others subscribe.
    std::vector<std::unique_ptr<Subscription>> held;
};

TEST_P(EventHubReentrancyTest, EachHandlerHearsWhatItShould) {
    GetParam().subscribe(*this);
    for (int points : GetParam().published) hub.Publish(Scored{points});
    EXPECT_EQ(heard, GetParam().heard);
    EXPECT_EQ(engine.FaultCount(), GetParam().faults);
}

using R = EventHubReentrancyTest;

// clang-format off
const ReentrancyCase reentrancyCases[] = {
    {"SubscribedDuringADeliveryHearsFromTheNextEvent", [](R& t) {
        t.Hear("A", [&t](int points) { if (points == 1) t.Hear("B"); });
    }, {1, 2}, {"A 1", "A 2", "B 2"}},
    // A small handler is kept inside its slot: were the list to grow under it, the rest
    // of its call would count into memory it has left.
    {"AHandlerThatSubscribesKeepsItsOwnState", [](R& t) {
        t.held.push_back(std::make_unique<Subscription>(t.Hub().Subscribe<Scored>("test", 
            [fixture = &t, calls = 0](const Scored&) mutable {
                fixture->held.push_back(std::make_unique<Subscription>(
                    fixture->Hub().Subscribe<Scored>("test", [](const Scored&) {})));
                fixture->Heard().push_back("A call " + std::to_string(++calls));
            })));
    }, {1, 2, 3}, {"A call 1", "A call 2", "A call 3"}},
    {"UnsubscribedDuringADeliveryHearsNothingMore", [](R& t) {
        t.Hear("A", [&t](int) { t.held[2]->Cancel(); });
        t.Hear("B");
        t.Hear("C");
    }, {1, 2}, {"A 1", "B 1", "A 2", "B 2"}},
    {"AHandlerThatEndsItselfFinishesItsCall", [](R& t) {
        t.Hear("A");
        t.Hear("B", [&t](int) { t.held[1]->Cancel(); });
        t.Hear("C");
    }, {1, 2}, {"A 1", "B 1", "C 1", "A 2", "C 2"}},
    {"APublishInsideADeliveryIsDeliveredToAllFirst", [](R& t) {
        t.Hear("A", [&t](int points) { if (points == 1) t.Hub().Publish(Scored{2}); });
        t.Hear("B");
    }, {1}, {"A 1", "A 2", "B 2", "B 1"}},
    {"AHandlerThatEndsItselfAndPublishesLeavesTheOuterDeliveryWhole", [](R& t) {
        t.Hear("A", [&t](int points) {
            if (points != 1) return;
            t.held[0]->Cancel();
            t.Hub().Publish(Scored{2});
        });
        t.Hear("B");
        t.Hear("C");
    }, {1, 3}, {"A 1", "B 2", "C 2", "B 1", "C 1", "B 3", "C 3"}},
    {"SubscribedInsideANestedDeliveryHearsFromTheNextPublish", [](R& t) {
        t.Hear("A", [&t](int points) { if (points == 1) t.Hub().Publish(Scored{2}); });
        t.Hear("B", [&t](int points) { if (points == 2) t.Hear("C"); });
    }, {1, 3}, {"A 1", "A 2", "B 2", "B 1", "A 3", "B 3", "C 3"}},
    {"AThrowFailsTheRunAndTheOthersStillHear", [](R& t) {
        t.Hear("A", [](int points) { if (points == 1) throw std::runtime_error("bad handler"); });
        t.Hear("B");
    }, {1, 2}, {"A 1", "B 1", "A 2", "B 2"}, 1},
    {"AThrowAfterSubscribingKeepsTheNewSubscription", [](R& t) {
        t.Hear("A", [&t](int points) {
            if (points != 1) return;
            t.Hear("B");
            throw std::runtime_error("bad handler");
        });
    }, {1, 2}, {"A 1", "A 2", "B 2"}, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, EventHubReentrancyTest, ::testing::ValuesIn(reentrancyCases),
                         [](const ::testing::TestParamInfo<ReentrancyCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(EventHubLifetimeTest, ASubscriptionThatOutlivesItsEngineEndsQuietly) {
    Subscription survivor;
    {
        Engine engine;
        survivor = engine.Service<EventHub>().Subscribe<Scored>("test", [](const Scored&) {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Cancel();
}

}  // namespace
}  // namespace engine

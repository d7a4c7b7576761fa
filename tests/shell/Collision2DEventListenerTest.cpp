// The 2D contact relay: each handler passes its argument to its own slot, unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "shell/Collision2DEventListener.h"

namespace Ostrel {
namespace {

// Calls the relay's four handlers directly and checks that each one invokes its own slot with the
// very object it was handed. The calls go first to empty slots, then to slots that append a word
// to a shared list, so one comparison at the end shows routing, order and the absence of extra
// calls.
TEST(Collision2DEventListenerTest, EachHandlerCallsItsSlotWithTheSameArgument) {
    engine::Engine engine;
    engine::SceneObject& object = engine.GetScene().CreateObject("relay");
    auto& relay = object.AddComponent<Collision2DEventListener>();
    auto& other = engine.GetScene().CreateObject("other").AddComponent<engine::Collider2D>();
    const engine::Collision2D record{&other, {}, {1, 2}};

    // Empty slots: nothing happens.
    relay.OnCollisionEntered2D(record);
    relay.OnTriggerEntered2D(other);

    std::vector<std::string> calls;
    // Comparing addresses rather than contents tells a forwarded reference from a copied record: a
    // copy would push "copy" and fail the final comparison.
    relay.onCollisionEnter2D = [&](const engine::Collision2D& c) { calls.push_back(&c == &record ? "enter" : "copy"); };
    relay.onCollisionExit2D = [&](const engine::Collision2D& c) { calls.push_back(&c == &record ? "exit" : "copy"); };
    relay.onTriggerEnter2D = [&](engine::Collider2D& c) { calls.push_back(&c == &other ? "trigger enter" : "?"); };
    relay.onTriggerExit2D = [&](engine::Collider2D& c) { calls.push_back(&c == &other ? "trigger exit" : "?"); };
    relay.OnCollisionEntered2D(record);
    relay.OnCollisionExited2D(record);
    relay.OnTriggerEntered2D(other);
    relay.OnTriggerExited2D(other);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit", "trigger enter", "trigger exit"}));
}

}  // namespace
}  // namespace Ostrel

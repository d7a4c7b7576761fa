// Session: run state made on first use, ended newest first with its engine, and never
// handed out without an engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Session.h"

namespace engine {
namespace {

// The destructors below append here, so this holds the order in which slots ended. Engines of
// other tests add to it too, so a test must clear it before reading it.
std::vector<std::string> ended;

struct First {
    int value = 1;
    ~First() { ended.push_back("first"); }
};
struct Second {
    std::string text = "fresh";
    ~Second() { ended.push_back("second"); }
};

struct Counters {
    int count = 0;
    std::vector<int> seen;
};
// These fields are static and outlive every engine, while the values they reach live in the
// Counters slot of the current session. That is why a new engine reads a count of 0 through the
// same object.
struct WithFields {
    static inline SessionField<&Counters::count> count;
    static inline SessionField<&Counters::seen> seen;
};

TEST(SessionTest, ASlotIsMadeOnFirstUseAndKeptForTheEngine) {
    Engine engine;
    First& first = Session::Current().Get<First>();
    first.value = 7;
    EXPECT_EQ(&Session::Current().Get<First>(), &first);
    EXPECT_EQ(Session::Current().Get<First>().value, 7);
    EXPECT_EQ(&Session::Current(), &engine.GetSession());
}

TEST(SessionTest, SlotsEndWithTheEngineNewestFirst) {
    ended.clear();
    {
        Engine engine;
        Session::Current().Get<First>();
        Session::Current().Get<Second>();
        EXPECT_TRUE(ended.empty());
    }
    // First was asked for before Second, and slots end in the reverse of the order they were made
    // in, so a later slot may still use an earlier one while it ends.
    EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));
}

TEST(SessionTest, TheNextEngineStartsFromFreshState) {
    {
        Engine engine;
        Session::Current().Get<First>().value = 99;
        Session::Current().Get<Second>().text = "left over";
    }
    Engine next;
    EXPECT_EQ(Session::Current().Get<First>().value, 1);
    EXPECT_EQ(Session::Current().Get<Second>().text, "fresh");
}

TEST(SessionTest, AFieldReadsAndWritesTheCurrentSessionsSlot) {
    {
        Engine engine;
        WithFields::count = 3;
        WithFields::seen->push_back(4);
        WithFields::count = WithFields::count + 1;
        EXPECT_EQ(Session::Current().Get<Counters>().count, 4);
        EXPECT_EQ(WithFields::seen[0], 4);
    }
    Engine next;
    EXPECT_EQ(WithFields::count.Get(), 0);
    EXPECT_TRUE(WithFields::seen->empty());
}

TEST(SessionDeathTest, ReadingRunStateWithNoEngineIsOneLineAndAnAbort) {
    // The threadsafe style starts the test program again for the dying child instead of going on
    // from a bare fork, so threads left in this process cannot upset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Session::Current(), "session: run state read with no engine running");
}

}  // namespace
}  // namespace engine

// A tween's code that throws (callback, completion, accessor) is logged once and counted;
// its timeline and every other tween go on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Makes user code throw at each place where a tween calls it and checks that the failure stays
// there. Each case has a function that builds the failing tween or sequence and the notes it
// should still leave behind. The test runs them one by one in a new engine beside a healthy tween,
// and afterwards compares the logged error, the fault count, the healthy tween's value and the
// notes.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

TEST(TweenFault, AThrowIsLoggedOnceAndTheTimelineAndOtherTweensGoOn) {
    struct Case {
        std::string name;
        std::string failure;  // the logged line, after "callback failed: "
        Lines notes;          // what still ran
        std::function<void(Lines& notes)> make;
    };
    const std::vector<Case> cases = {
        {"completion", "tween completion threw std::runtime_error: done", {},
         [](Lines&) {
             // Static because the tween goes on writing to the value after this lambda has
             // returned; a local would be gone by the first frame.
             static float value = 0.0f;
             tween::To(value, 1.0f, 0.1f).OnComplete([] { Fail("done"); });
         }},
        {"sequence callback", "tween callback threw std::runtime_error: called", {"later callback", "sequence done"},
         [](Lines& notes) {
             // The throwing callback sits at 0 and the later one at 0.1, so the second note proves
             // that the timeline moved on after the throw.
             tween::NewSequence()
                 .AppendCallback([] { Fail("called"); })
                 .AppendInterval(0.1f)
                 .AppendCallback([&notes] { notes.push_back("later callback"); })
                 .OnComplete([&notes] { notes.push_back("sequence done"); });
         }},
        {"completion inside a sequence", "tween completion threw std::runtime_error: inner", {"later callback", "sequence done"},
         [](Lines& notes) {
             static float value = 0.0f;
             tween::NewSequence()
                 .Append(tween::To(value, 1.0f, 0.1f).OnComplete([] { Fail("inner"); }))
                 .AppendCallback([&notes] { notes.push_back("later callback"); })
                 .OnComplete([&notes] { notes.push_back("sequence done"); });
         }},
        {"setter", "tween setter threw std::runtime_error: set", {"setter tween done"},
         [](Lines& notes) {
             // The tween lasts as long as one frame, so its first update already passes 1, which
             // is over 0.5, and throws. The completion has to run all the same.
             tween::To([] { return 0.0f; }, [](float v) { if (v > 0.5f) Fail("set"); }, 1.0f, 0.1f)
                 .OnComplete([&notes] { notes.push_back("setter tween done"); });
         }},
        {"getter", "tween getter threw std::runtime_error: get", {"getter tween done"},
         [](Lines& notes) {
             // Fail never returns, so this lambda can promise a float without a return statement.
             // The start value is asked for at the first update, not when the tween is made.
             tween::To([]() -> float { Fail("get"); }, [](float) {}, 1.0f, 0.1f)
                 .OnComplete([&notes] { notes.push_back("getter tween done"); });
         }},
        {"completed by hand", "tween completion threw std::runtime_error: by hand", {"Complete returned"},
         [](Lines& notes) {
             static float value = 0.0f;
             // Ten seconds are far more than the 0.4 s played below, so the completion can only
             // come from Complete. It throws inside that call, and the note on the next line shows
             // that the exception did not come out of it.
             tween::To(value, 1.0f, 10.0f).OnComplete([] { Fail("by hand"); }).Complete();
             notes.push_back("Complete returned");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        // A new engine for each case lets the fault count start from zero, so one fault cannot
        // hide behind another case's.
        Engine engine;
        engine.Service<TweenRunner>();
        float bystander = 0.0f;
        // This tween is made before the failing one and needs three of the four frames, so it is
        // in the middle of its way when the others throw.
        tween::To(bystander, 1.0f, 0.3f);
        Lines notes;
        c.make(notes);
        for (int i = 0; i < 4; ++i) engine.Step(0.1f);

        EXPECT_EQ(log.errors, (Lines{"callback failed: " + c.failure}));
        EXPECT_EQ(engine.FaultCount(), 1);
        EXPECT_FLOAT_EQ(bystander, 1.0f);
        EXPECT_EQ(notes, c.notes);
    }
}

}  // namespace
}  // namespace engine

// Sequences: placement on the timeline, whole-sequence easing, callbacks, complete,
// kill, binding, nesting and building mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Plays sequences through a whole Engine that the tests step by hand. A test builds a sequence,
// which does nothing until the next Step, then runs frames and reads the target values and the
// noted lines. Because each line carries the frame in which it was noted, one comparison covers
// which callbacks ran, in what order and when. Most tests step by 0.1 s, so that timeline
// positions fall on frame ends.
class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n, float deltaTime = 0.1f) {
        for (int i = 0; i < n; ++i) engine.Step(deltaTime);
    }
    // The frame count is read when the callback runs, not when it is made, so "complete@8" means
    // that it ran during the eighth Step of this engine.
    std::function<void()> Noting(std::string what) {
        return [this, what] { lines.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
    // A single tween eases quadratic out unless told otherwise; with linear easing a target's
    // value is simply the share of its time that has passed.
    Tween Linear(float& target, float to, float duration) {
        return tween::To(target, to, duration).SetEase(Ease::Linear);
    }

    // The engine has to stay the first member: the references below are initialised from it, and
    // members are initialised in the order of their declaration.
    Engine engine;
    TweenRunner& runner = engine.Service<TweenRunner>();
    SceneObject& object = engine.GetScene().CreateObject("label");
    Transform& transform = object.GetTransform();
    Lines lines;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksLandWhereTheyShould) {
    float a = 0, b = 0, c = 0;
    Sequence s = tween::NewSequence();
    s.AppendInterval(0.2f)                 // [0, 0.2]
        .AppendCallback(Noting("after interval"))  // 0.2
        .Append(Linear(a, 1, 0.4f))        // [0.2, 0.6]
        .Join(Linear(b, 1, 0.2f))          // [0.2, 0.4]
        .Insert(0.7f, Linear(c, 1, 0.1f))  // [0.7, 0.8]
        .InsertCallback(0.1f, Noting("inserted"));
    s.OnComplete(Noting("complete"));
    // The duration is the latest end of any child, here the inserted tween's 0.7 + 0.1, although
    // the last appended tween already ends at 0.6.
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
    EXPECT_TRUE(lines.empty());
    Frames(4);  // 0.4 s
    // At 0.4 s the first tween has had 0.2 s of its 0.4 s, the joined one has just ended, and the
    // inserted one is still 0.3 s away.
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Frames(4);
    // Callbacks run by their place on the timeline, not in the order they were added: the one
    // inserted last, at 0.1, comes before the one appended at 0.2.
    EXPECT_EQ(lines, (Lines{"inserted@1", "after interval@2", "complete@8"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendedTweenStartsFromWhereTheOneBeforeLeftTheTarget) {
    Sequence pulse = tween::NewSequence();
    // The growing tween starts at scale 1 and the next one ends there. The second must therefore
    // take its start value when its turn comes: read while building, it would be 1 and the shrink
    // would show no movement.
    pulse.Append(tween::Scale(transform, Vec3(1.1f), 1 / 12.0f).SetEase(Ease::OutSine))
        .Append(tween::Scale(transform, Vec3(1.0f), 1 / 12.0f).SetEase(Ease::InSine));
    // Each tween lasts 1/12 s, which is five frames of 1/60 s, so the fifth frame ends exactly on
    // the seam between the two.
    Frames(5, 1 / 60.0f);
    EXPECT_NEAR(transform.LocalScale().x, 1.1f, 1e-5f);
    Frames(3, 1 / 60.0f);
    EXPECT_LT(transform.LocalScale().x, 1.1f);
    Frames(2, 1 / 60.0f);
    // Exact equality holds because the last update leaves the end value itself, not an
    // interpolation close to it.
    EXPECT_EQ(transform.LocalScale(), Vec3(1.0f));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(SequenceTest, WholeSequenceEasingMapsRealTimeOntoTheTimeline) {
    // Quadratic in over 0.3 s: timeline position 0.1 is reached after about 0.173 s.
    float opacity = 0.0f;
    Sequence open = tween::NewSequence();
    open.AppendInterval(0.1f).Insert(0.1f, Linear(opacity, 1, 0.2f)).InsertCallback(0.0f, Noting("start"));
    // The easing bends the sequence's own clock, while the child stays linear on the timeline.
    // After 0.1667 s the position is 0.3 x (0.1667 / 0.3)^2 = 0.093, just short of the tween's
    // start at 0.1; one frame later it is 0.112.
    open.SetEase(Ease::InQuad);
    Frames(10, 1 / 60.0f);  // 0.1667 s
    EXPECT_EQ(opacity, 0.0f);
    Frames(1, 1 / 60.0f);  // 0.1833 s
    EXPECT_GT(opacity, 0.0f);
    // At 0.2833 s the position is about 0.268, so the tween stands near 0.84. The eighteenth frame
    // brings the full 0.3 s and with it the end.
    Frames(6, 1 / 60.0f);  // 0.2833 s
    EXPECT_LT(opacity, 1.0f);
    Frames(1, 1 / 60.0f);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(lines, (Lines{"start@1"}));  // at the first update, not while building
}

TEST_F(SequenceTest, CompleteWritesEveryEndSkipsInnerCallbacksAndRunsTheCompletion) {
    // A pop-up label: grow, wait, shrink, hide.
    transform.SetLocalScale(Vec3(0));
    bool hidden = false, completed = false;
    Sequence show = tween::NewSequence();
    show.Append(tween::Scale(transform, Vec3(1), 0.4f).SetEase(Ease::OutBack))
        .AppendInterval(0.6f)
        .Append(tween::Scale(transform, Vec3(0), 0.2f).SetEase(Ease::OutSine))
        .AppendCallback([&] { hidden = true; });
    show.OnComplete([&] { completed = true; }).BindTo(object);
    // After 0.2 s the label is still growing: the wait, the shrink and the callback at the end all
    // lie ahead.
    Frames(2);
    // The ends have to be written in timeline order, 1 from the growing and then 0 from the
    // shrinking; the other way round the label would stay visible.
    show.Complete();
    EXPECT_EQ(transform.LocalScale(), Vec3(0));  // the shrink that never started ends too
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(show.IsActive());
    // These 1.5 s reach past the whole 1.2 s timeline, which shows that the inner callback was
    // dropped and not just put off.
    Frames(15);
    EXPECT_FALSE(hidden);
}

TEST_F(SequenceTest, KillStopsEveryChildWhereItStandsAndRunsNothing) {
    float a = 0;
    Tween child = Linear(a, 1, 1.0f);
    Sequence s = tween::NewSequence();
    s.Append(child).AppendCallback(Noting("inner")).OnComplete(Noting("complete"));
    Frames(3);
    // Both calls on the child are ignored while it belongs to a sequence. Had either worked, the
    // child would no longer be active.
    child.Kill();  // a child answers to its sequence only
    child.Complete();
    EXPECT_TRUE(child.IsActive());
    // Killing the sequence ends the child with it, leaves the target where it is, and runs neither
    // the inner callback nor the completion.
    s.Kill();
    const float stood = a;
    Frames(10);
    EXPECT_EQ(a, stood);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
}

TEST_F(SequenceTest, BoundSequenceDiesWithItsObjectAndItsCompletionNeverComes) {
    float overlay = 1.0f;
    Sequence fade = tween::NewSequence();
    // The target is a plain float that outlives the object, so only the binding can stop this
    // fade.
    fade.Append(Linear(overlay, 0, 1.0f)).OnComplete(Noting("complete")).BindTo(object);
    Frames(2);
    engine.GetScene().Destroy(object);
    // Two seconds would be plenty for the one-second fade to finish if it were still being
    // advanced.
    Frames(20);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(fade.IsActive());
}

// Completes its running sequence when its object goes, as a dialog does.
class CompletesOnDestroy : public Component {
public:
    // The scale goes out through a reference because the component is gone by the time the test
    // can look.
    explicit CompletesOnDestroy(Vec3& scaleAfterComplete) : scaleAfterComplete_(scaleAfterComplete) {}
    void OnDestroyed() override {
        sequence.Complete();
        // Read straight after Complete, while the transform can still be reached, to catch a write
        // that Complete might have made to it.
        scaleAfterComplete_ = GetTransform().LocalScale();
    }
    Sequence sequence;

private:
    Vec3& scaleAfterComplete_;
};

TEST_F(SequenceTest, BoundSequenceCanStillBeCompletedFromItsObjectsOnDestroyed) {
    Vec3 scaleAfterComplete;
    CompletesOnDestroy& dialog = object.AddComponent<CompletesOnDestroy>(scaleAfterComplete);
    float outside = 0.0f;
    dialog.sequence = tween::NewSequence();
    // One child moves the object that will be destroyed, the other a float outside it, so that the
    // two can be told apart when the sequence is completed during destruction.
    dialog.sequence.Append(tween::Scale(transform, Vec3(3), 1.0f))
        .Join(Linear(outside, 1, 1.0f))
        .OnComplete(Noting("complete"));
    dialog.sequence.BindTo(object);
    Frames(2);
    const Vec3 scaleBefore = transform.LocalScale();
    // Destroy only files a request here: the object's transform can still be read until the end of
    // the next frame.
    engine.GetScene().Destroy(object);
    EXPECT_EQ(transform.LocalScale(), scaleBefore);
    Frames(1);  // the sequence stands still; OnDestroyed completes it at the frame's end
    EXPECT_EQ(lines, (Lines{"complete@3"}));
    EXPECT_EQ(outside, 1.0f);  // ends are written where the target is still alive
    // The end scale of 3 was not written, since this target belongs to the object that is being
    // destroyed.
    EXPECT_EQ(scaleAfterComplete, scaleBefore);
    // Further frames must not run the completion a second time.
    Frames(3);
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SequenceTest, CallbackThatKillsOrCompletesItsOwnSequenceEndsItThere) {
    // The same sequence is run twice, its first callback killing it in one pass and completing it
    // in the other.
    for (bool complete : {false, true}) {
        lines.clear();
        float a = 0;
        Sequence s = tween::NewSequence();
        s.AppendCallback([&] {
             lines.push_back("first");
             // The callback reaches its own sequence through the handle captured by reference.
             // Both calls keep "second" from running although it sits at the same position 0;
             // Complete also writes the tween's end and runs the completion.
             complete ? s.Complete() : s.Kill();
         })
            .AppendCallback(Noting("second"))
            .Append(Linear(a, 1, 0.5f))
            .OnComplete([&] { lines.push_back("completion"); });
        Frames(10);
        EXPECT_EQ(lines, complete ? (Lines{"first", "completion"}) : (Lines{"first"}));
        EXPECT_EQ(a, complete ? 1.0f : 0.0f);
    }
}

TEST_F(SequenceTest, NestedSequencePlaysOnItsParentsTimelineAndCompletesWithIt) {
    float overlay = 1.0f, view = 0.0f;
    Sequence inner = tween::NewSequence();  // a transition's own animation
    inner.Append(Linear(overlay, 0, 0.2f)).AppendCallback(Noting("swap")).Append(Linear(view, 1, 0.2f));
    Sequence outer = tween::NewSequence();
    // The inner sequence is put at 0 beside the 0.1 s interval, so its 0.4 s and not the interval
    // set the outer duration.
    outer.AppendInterval(0.1f).InsertCallback(0, Noting("open")).Insert(0, inner).OnComplete(Noting("done"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.4f);
    Frames(1);
    EXPECT_NEAR(overlay, 0.5f, 1e-5f);
    Frames(3);
    // The inner callback at 0.2 runs in frame 2 of the outer timeline, between the outer opening
    // and completion.
    EXPECT_EQ(lines, (Lines{"open@1", "swap@2", "done@4"}));
    EXPECT_EQ(view, 1.0f);

    lines.clear();
    Sequence again = tween::NewSequence();
    Sequence nested = tween::NewSequence();
    nested.AppendCallback(Noting("nested call")).Append(Linear(view, 0, 1.0f));
    again.Append(nested).OnComplete(Noting("done"));
    // Completed before its first update, so no frame has passed and the count is still 4. The
    // callback one level down is skipped as well, while the nested tween still gets its end value.
    again.Complete();
    EXPECT_EQ(view, 0.0f);
    EXPECT_EQ(lines, (Lines{"done@4"}));
}

TEST_F(SequenceTest, ChildCompletionRunsWhenTheTimelinePassesItsEnd) {
    float a = 0, b = 0;
    Sequence s = tween::NewSequence();
    // A tween keeps its own completion action inside a sequence; it runs as the timeline passes
    // 0.2, not when the whole sequence ends at 0.4.
    s.Append(Linear(a, 1, 0.2f).OnComplete(Noting("a done"))).Append(Linear(b, 1, 0.2f));
    Frames(4);
    EXPECT_EQ(lines, (Lines{"a done@2"}));
}

TEST_F(SequenceTest, OnlySequencesNotYetStartedCanBeBuiltAndOnlyWithFreshTweens) {
    Lines errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    float a = 0, b = 0;
    Tween running = Linear(a, 1, 1.0f);
    Sequence started = tween::NewSequence();
    started.AppendInterval(1.0f);
    // This frame makes both the lone tween and the sequence count as started, which the first two
    // refusals below depend on.
    Frames(1);
    started.Append(Linear(b, 1, 1.0f));  // too late
    Sequence fresh = tween::NewSequence();
    fresh.Append(running);                // already advanced by itself
    fresh.Append(fresh);                  // itself
    Tween once = Linear(b, 1, 1.0f);
    fresh.Append(once).Append(once);      // already in a sequence
    // One error for each refused call: the late append, the running tween, the sequence added to
    // itself and the second use of the same tween.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_FLOAT_EQ(started.Duration(), 1.0f);
    // A refused call adds no time, and the chain goes on after it: just the first append of the
    // fresh tween counts.
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
}

TEST_F(SequenceTest, SequenceOfCallbacksOnlyRunsThemInOrderAtTheFirstUpdate) {
    Sequence s = tween::NewSequence();
    // The timeline has no length and both callbacks sit at 0, so the order of building decides
    // between them, and the completion follows in the same frame.
    s.AppendCallback(Noting("one")).InsertCallback(0, Noting("two")).OnComplete(Noting("complete"));
    Frames(1);
    EXPECT_EQ(lines, (Lines{"one@1", "two@1", "complete@1"}));
}

}  // namespace
}  // namespace engine

// Single tweens: targets, timing, default easing, complete, kill, binding, handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Drives tweens by stepping a real engine by hand and reading the tweened values between frames,
// so timing depends on the step sizes alone and not on a clock. A call such as tween::To only
// registers a tween and gives back a handle; the value moves when a later frame reaches the tween
// stage. Tests therefore make the tween, adjust it through the handle, step, and then compare.
// Objects destroyed by a test go during a later step, which is why several tests step again after
// Destroy before they look at the handles.
class TweenTest : public ::testing::Test {
protected:
    void Frame(float deltaTime = 0.1f) { engine.Step(deltaTime); }
    void Frames(int n, float deltaTime = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(deltaTime);
    }

    // Declared before the two references below, which are initialised from it in declaration order
    // and stay valid only as long as it lives.
    Engine engine;
    TweenRunner& runner = engine.Service<TweenRunner>();
    Transform& transform = engine.GetScene().CreateObject("target").GetTransform();
};

// Every case lasts one second and is made only when its turn comes, so its start value is whatever
// the target holds then. The third component or unused axes are read too, which shows for
// MoveLocalY that x = 5 and z = 7 stay untouched.
TEST_F(TweenTest, EachTargetKindMovesFromItsValueAtTheFirstUpdateToItsEnd) {
    float number = 2.0f;
    Vec2 flat(0.0f);
    Vec3 point(1.0f);
    float opacity = 1.0f;
    transform.SetLocalPosition(Vec3(5.0f, 0.0f, 7.0f));
    Transform& other = engine.GetScene().CreateObject("other").GetTransform();

    struct Case {
        std::string name;
        std::function<Tween()> make;
        std::function<Vec3()> read;  // the value as the tween sees it
        Vec3 start, end;
    };
    const std::vector<Case> cases = {
        {"float", [&] { return tween::To(number, 4.0f, 1.0f); }, [&] { return Vec3(number, 0, 0); }, {2, 0, 0}, {4, 0, 0}},
        {"vec2", [&] { return tween::To(flat, Vec2(2, -2), 1.0f); }, [&] { return Vec3(flat, 0); }, {0, 0, 0}, {2, -2, 0}},
        {"vec3", [&] { return tween::To(point, Vec3(3), 1.0f); }, [&] { return point; }, {1, 1, 1}, {3, 3, 3}},
        {"accessor", [&] { return tween::To([&] { return opacity; }, [&](float v) { opacity = v; }, 0.0f, 1.0f); },
         [&] { return Vec3(opacity, 0, 0); }, {1, 0, 0}, {0, 0, 0}},
        {"local y", [&] { return tween::MoveLocalY(transform, 2.0f, 1.0f); }, [&] { return transform.LocalPosition(); },
         {5, 0, 7}, {5, 2, 7}},
        {"scale", [&] { return tween::Scale(transform, Vec3(2), 1.0f); }, [&] { return transform.LocalScale(); },
         {1, 1, 1}, {2, 2, 2}},
        {"position", [&] { return tween::Move(other, Vec3(-4, 0, 8), 1.0f); }, [&] { return other.Position(); },
         {0, 0, 0}, {-4, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tween t = c.make();
        t.SetEase(Ease::Linear);
        EXPECT_EQ(c.read(), c.start);  // nothing moves before the tween stage
        Frame(0.25f);
        // For the float case this is 2 + (4 - 2) x 0.25 = 2.5; linear easing is set above so that
        // a quarter of the time is a quarter of the way.
        const Vec3 quarter = c.start + (c.end - c.start) * 0.25f;
        EXPECT_NEAR(glm::distance(c.read(), quarter), 0.0f, 1e-5f);
        // A step of 0.25 is exact in binary, so four of them add up to exactly the duration and
        // the end can be compared without a tolerance.
        Frames(3, 0.25f);
        EXPECT_EQ(c.read(), c.end);
        EXPECT_FALSE(t.IsActive());
    }
}

// Halfway through, quadratic out gives 1 - (1 - 0.5)² = 0.75, where linear easing would give 0.5.
TEST_F(TweenTest, DefaultEasingOfASingleTweenIsQuadraticOut) {
    float value = 0.0f;
    tween::To(value, 1.0f, 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, FromToStartsAtTheGivenValueAndOvershootsWithBackOut) {
    float speed = 10.0f;  // a knock-back: from -2 x 10 back to 10
    tween::FromTo(speed, -20.0f, 10.0f, 1.0f).SetEase(Ease::OutBack);
    // Starts below the tween's range and is updated only after a frame, so the 10 that speed held
    // beforehand can't count as the overshoot.
    float highest = -100.0f;
    for (int i = 0; i < 20; ++i) {
        Frame(0.05f);
        highest = std::max(highest, speed);
    }
    EXPECT_GT(highest, 10.0f);
    EXPECT_FLOAT_EQ(speed, 10.0f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCompletionActionOnceKillRunsNothing) {
    float a = 0.0f, b = 0.0f;
    int completions = 0;
    Tween completed = tween::To(a, 5.0f, 10.0f).OnComplete([&] { ++completions; });
    Tween killed = tween::To(b, 5.0f, 10.0f).OnComplete([&] { ++completions; });
    Frame();
    // One frame has already moved b away from 0, so the later comparison shows that Kill leaves
    // the value where it stood, neither finished nor put back.
    const float bStood = b;
    completed.Complete();
    killed.Kill();
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(completions, 1);
    // Both handles have ended by now. Calling them again must change nothing, or the completion
    // count would reach 2.
    completed.Complete();
    completed.Kill();
    Frames(3);
    EXPECT_EQ(b, bStood);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed.IsActive());
    EXPECT_FALSE(killed.IsActive());
    EXPECT_EQ(runner.ActiveCount(), 0);
}

// The start value is normally read at the first update, which never comes here. Complete has to
// read it itself, because a punch's end value is its start value, 3 in this test.
TEST_F(TweenTest, CompletingBeforeTheFirstUpdateStillStartsFromTheCurrentValue) {
    transform.SetLocalScale(Vec3(3));
    Tween punch = tween::PunchScale(transform, Vec3(1), 0.2f, 10, 1.0f);
    punch.Complete();
    EXPECT_EQ(transform.LocalScale(), Vec3(3));  // a punch ends where it started
}

TEST_F(TweenTest, PunchSwingsOutByTheStrengthBothWaysAndEndsAtTheStart) {
    struct Case {
        float elasticity;
        float lowestAbove;  // the lowest scale stays above this
    };
    // With elasticity 1 the scale swings to both sides of its start; with 0 it must not drop below
    // the start, hence the limit just under 1.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.0f, 0.9999f}}) {
        transform.SetLocalScale(Vec3(1));
        tween::PunchScale(transform, Vec3(1), 0.2f, 10, c.elasticity);
        float highest = 1.0f, lowest = 1.0f;
        // 400 steps of 0.0005 s cover the 0.2 s punch finely enough to catch its peaks. The first
        // peak is due at 0.01 s, which is the 20th step.
        for (int i = 0; i < 400; ++i) {
            Frame(0.0005f);
            highest = std::max(highest, transform.LocalScale().x);
            lowest = std::min(lowest, transform.LocalScale().x);
        }
        // The start of 1 plus 0.95 of the strength 1: the swing has already lost a twentieth of
        // its strength when it peaks.
        EXPECT_NEAR(highest, 1.95f, 0.01f);  // the first swing, at a twentieth of the way
        EXPECT_GT(lowest, c.lowestAbove);
        if (c.elasticity == 1.0f) {
            EXPECT_LT(lowest, 0.2f);  // the swing back goes as far
        }
        EXPECT_EQ(transform.LocalScale(), Vec3(1));
    }
}

TEST_F(TweenTest, BoundTweenDiesWithItsObjectWithoutItsCompletionAndTransformTweensAreBoundByThemselves) {
    SceneObject& owner = engine.GetScene().CreateObject("owner");
    SceneObject& moved = engine.GetScene().CreateObject("moved");
    float value = 0.0f;
    bool completed = false;
    // The float has no object of its own, so it needs BindTo; the scale tween below gets no such
    // call and must still end with its object.
    Tween bound = tween::To(value, 1.0f, 1.0f).BindTo(owner).OnComplete([&] { completed = true; });
    Tween scale = tween::Scale(moved.GetTransform(), Vec3(4), 1.0f);
    Frame();
    engine.GetScene().Destroy(owner);
    engine.GetScene().Destroy(moved);
    const float stood = value;
    Frame();  // no longer advanced; killed at the end of the frame, when the memory goes
    EXPECT_FALSE(bound.IsActive());
    // Two more seconds, longer than either tween lasts, so one that had survived would have
    // changed value and set completed.
    Frames(20);
    EXPECT_EQ(value, stood);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(scale.IsActive());
}

// Notes its object's local placement when its destruction is carried out, after the
// frame's tween stage.
class PlacementAtDestruction : public Component {
public:
    // Keeps references to the test's own variables, which must outlive the component.
    PlacementAtDestruction(Vec3& scale, Vec3& position) : scale_(scale), position_(position) {}
    // The object is gone once the frame ends, so this is the last chance to read its transform.
    void OnDestroyed() override {
        scale_ = GetTransform().LocalScale();
        position_ = GetTransform().LocalPosition();
    }

private:
    Vec3& scale_;
    Vec3& position_;
};

struct TransformTweenCase {
    const char* name;
    std::function<Tween(Transform&)> make;
};

// Joins the stepped engine of TweenTest with a parameter, so each test below runs once for each
// kind of transform tween.
class TransformTweenTest : public TweenTest, public ::testing::WithParamInterface<TransformTweenCase> {};

TEST_P(TransformTweenTest, StandsStillFromTheDestroyRequestOfItsTransformsObject) {
    SceneObject& moved = engine.GetScene().CreateObject("moved");
    // The -1 values are overwritten only by OnDestroyed, so the comparisons also fail if the
    // destruction never took place.
    Vec3 scaleAtEnd(-1), positionAtEnd(-1);
    moved.AddComponent<PlacementAtDestruction>(scaleAtEnd, positionAtEnd);
    const Tween tween = GetParam().make(moved.GetTransform());
    Frame();
    const Vec3 scale = moved.GetTransform().LocalScale();
    const Vec3 position = moved.GetTransform().LocalPosition();
    engine.GetScene().Destroy(moved);
    // Runs the tween stage first and the destruction after it. A tween that still moved the dying
    // object would show up as a difference from the placement read before Destroy.
    Frame();
    EXPECT_EQ(scaleAtEnd, scale);
    EXPECT_EQ(positionAtEnd, position);
    EXPECT_FALSE(tween.IsActive());
}

TEST_P(TransformTweenTest, StandsStillFromTheDestroyRequestOfTheObjectItIsBoundTo) {
    SceneObject& owner = engine.GetScene().CreateObject("owner");
    // The target and the bound object differ here. The target outlives the owner, so its placement
    // can be read directly after the frames.
    Tween tween = GetParam().make(transform);
    tween.BindTo(owner);
    Frame();
    const Vec3 scale = transform.LocalScale();
    const Vec3 position = transform.LocalPosition();
    engine.GetScene().Destroy(owner);
    Frames(3);
    EXPECT_EQ(transform.LocalScale(), scale);
    EXPECT_EQ(transform.LocalPosition(), position);
    EXPECT_FALSE(tween.IsActive());
}

// Each tween lasts a second, so it is still under way after the single 0.1 s frame that comes
// before the destroy request.
const TransformTweenCase transformTweens[] = {
    {"Scale", [](Transform& moved) { return tween::Scale(moved, Vec3(4), 1.0f); }},
    {"PunchScale", [](Transform& moved) { return tween::PunchScale(moved, Vec3(1), 1.0f); }},
    {"Move", [](Transform& moved) { return tween::Move(moved, Vec3(4), 1.0f); }},
    {"MoveLocalY", [](Transform& moved) { return tween::MoveLocalY(moved, 4.0f, 1.0f); }},
};

// GoogleTest builds the test names from these, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TransformTweenTest, ::testing::ValuesIn(transformTweens),
                         [](const ::testing::TestParamInfo<TransformTweenCase>& kind) { return std::string(kind.param.name); });

TEST_F(TweenTest, HandleOfAnEndedTweenNeverReachesTheTweenThatReusesItsRecord) {
    float a = 0.0f, b = 0.0f;
    Tween first = tween::To(a, 1.0f, 0.0f);
    Frame();
    EXPECT_EQ(a, 1.0f);
    Tween second = tween::To(b, 1.0f, 1.0f);  // takes the freed record
    first.Kill();
    first.Complete();
    // Were this to reach the second tween, FAIL would run when that one completes within the 12
    // frames below.
    first.SetEase(Ease::InBack).OnComplete([] { FAIL(); });
    EXPECT_TRUE(second.IsActive());
    EXPECT_NE(first, second);
    Frames(12);
    EXPECT_EQ(b, 1.0f);
    Tween{}.Kill();
    EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenTest, TweensMadeDuringTheStageStartNextFrame) {
    float a = 0.0f, b = 0.0f;
    Tween made;
    // The zero duration makes the completion action run inside the tween stage of the first frame,
    // so the new tween is added while the stage is at work. It first advances in the frame after,
    // to 0.1 / 1.0 = 0.1.
    tween::To(a, 1.0f, 0.0f).OnComplete([&] { made = tween::To(b, 1.0f, 1.0f).SetEase(Ease::Linear); });
    Frame();
    EXPECT_EQ(b, 0.0f);
    EXPECT_TRUE(made.IsActive());
    Frame();
    EXPECT_FLOAT_EQ(b, 0.1f);
}

TEST_F(TweenTest, SetterThatKillsItsOwnTweenStopsIt) {
    float seen = 0.0f;
    int calls = 0;
    // Declared ahead of the assignment because the setter captures it by reference and uses the
    // handle while the tween is being updated.
    Tween self;
    self = tween::To([] { return 0.0f; },
                     [&](float v) {
                         seen = v;
                         ++calls;
                         self.Kill();
                     },
                     1.0f, 1.0f);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(seen, 0.0f);
    EXPECT_FALSE(self.IsActive());
}

// Each handle is the first tween of its engine, so one that only named a place in the runner could
// match the other. The old handle outlives its engine and must neither look active nor kill the
// new tween.
TEST(TweenEngineTest, HandlesOfAnEarlierEngineDoNotMatch) {
    float value = 0.0f;
    Tween old;
    {
        Engine first;
        old = tween::To(value, 1.0f, 1.0f);
    }
    Engine second;
    Tween fresh = tween::To(value, 2.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

// The UI over a pause moves by frame time; the game's tweens stand with game time.
TEST_F(TweenTest, WhileGameTimeIsHeldOnlyTweensOnFrameTimeMove) {
    struct Case {
        const char* name;
        bool frameTime;
        bool inSequence;
        float expected;  // after 0.5 s of frames with game time held
    };
    for (const Case c : {Case{"game tween", false, false, 0.0f}, Case{"frame tween", true, false, 0.5f},
                         Case{"game sequence", false, true, 0.0f}, Case{"frame sequence", true, true, 0.5f}}) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        Tween tween = tween::To(value, 1.0f, 1.0f).SetEase(Ease::Linear);
        // The handle that time mode and Kill apply to: the tween itself, or the sequence once the
        // tween is appended to one.
        Tween driven = tween;
        if (c.inSequence) {
            Sequence sequence = tween::NewSequence();
            sequence.Append(tween);
            driven = sequence;
        }
        if (c.frameTime) driven.UseFrameTime();
        engine.Clock().gameTimeHeld = true;
        Frames(5);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        engine.Clock().gameTimeHeld = false;
        Frames(5);
        // Another 0.5 s with both clocks running: a game tween goes from 0 to 0.5, a frame tween
        // from 0.5 to 1.
        EXPECT_NEAR(value, c.expected + 0.5f, 1e-4f) << "game time let go";
        // A game tween is only halfway here and would go on writing to value after this pass of
        // the loop ends.
        driven.Kill();
    }
}

}  // namespace
}  // namespace engine

// Vibrate and AndroidUtil: the table, the support found on first use, the Java calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AndroidStub.h"
#include "device/AndroidUtil.h"
#include "device/Vibrate.h"
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Vibrator.h"

namespace Ostrel::testing {
namespace {

using Support = Vibrate::SupportsVibration;

// Plays vibrations through each kind of backend and checks which support was chosen and which
// lengths arrived. The support is settled by the first Play of a test, so bridges, vibrators and
// the platform have to be set up before it. The order of preference that the tests pin down is
// Java bridge, then platform vibrator, then the iOS platform, and otherwise no support.
class VibrateTest : public ::testing::Test {
protected:
    // Each test's engine determines the support afresh.
    engine::Engine engine;
    AndroidStub android;
};

TEST_F(VibrateTest, OnAndroidEachTypeVibratesForItsLength) {
    engine::ScopedJavaBridge bridge(android);
    struct Case {
        VibrateType type;
        std::int64_t milliseconds;
    };
    // The values 3 and -1 lie outside the table. They still reach the Java vibrator, with a length
    // of 0.
    const Case cases[] = {
        {VibrateType::Light, 2},          {VibrateType::Heavy, 5},           {VibrateType::Burst, 10},
        {static_cast<VibrateType>(3), 0}, {static_cast<VibrateType>(-1), 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison also proves that one Play makes exactly one
        // call.
        android.vibrations.clear();
        Vibrate::Play(c.type);
        EXPECT_EQ(android.vibrations, std::vector<std::int64_t>{c.milliseconds}) << static_cast<int>(c.type);
    }
    EXPECT_EQ(Vibrate::supports, Support::Android);
}

TEST_F(VibrateTest, PlayWithoutATypeIsHeavy) {
    engine::ScopedJavaBridge bridge(android);
    Vibrate::Play();
    EXPECT_EQ(android.vibrations, std::vector<std::int64_t>{5});
}

TEST_F(VibrateTest, OnTheDesktopThereIsNoSupportAndTheSupportIsKept) {
    // This first Play finds neither a bridge nor a vibrator and fixes the support as none. The
    // bridge installed afterwards is therefore never used.
    Vibrate::Play(VibrateType::Light);
    EXPECT_EQ(Vibrate::supports, Support::NotSupport);
    engine::ScopedJavaBridge bridge(android);
    Vibrate::Play(VibrateType::Light);
    EXPECT_EQ(Vibrate::supports, Support::NotSupport);
    EXPECT_TRUE(android.vibrations.empty());
}

TEST_F(VibrateTest, OnIosTheTableGivesSystemSounds) {
    // Has to come before the first Play, which reads the platform to choose the support.
    engine::DeviceInfo::Current().platform = engine::DevicePlatform::Ios;
    Vibrate::Play(VibrateType::Light);
    ASSERT_EQ(Vibrate::supports, Support::IOS);
    EXPECT_EQ(Vibrate::GetSoundId(VibrateType::Light), 1519);
    EXPECT_EQ(Vibrate::GetSoundId(VibrateType::Heavy), 1520);
    EXPECT_EQ(Vibrate::GetSoundId(VibrateType::Burst), 1521);
    // A type outside the table gives sound 0, as it gives length 0 elsewhere.
    EXPECT_EQ(Vibrate::GetSoundId(static_cast<VibrateType>(7)), 0);
}

// A platform that vibrates by itself, as a browser does.
struct RecordingVibrator : engine::Vibrator {
    void Vibrate(std::int64_t milliseconds) override { lengths.push_back(milliseconds); }
    std::vector<std::int64_t> lengths;
};

TEST_F(VibrateTest, APlatformVibratorTakesTheLengthsAndComesBeforeTheIosPlatform) {
    RecordingVibrator vibrator;
    engine::ScopedVibrator installed(vibrator);
    // Both the vibrator and the iOS platform are on offer, so the Web result below shows which is
    // asked first.
    engine::DeviceInfo::Current().platform = engine::DevicePlatform::Ios;
    Vibrate::Play(VibrateType::Light);
    Vibrate::Play(VibrateType::Heavy);
    Vibrate::Play(VibrateType::Burst);
    // Type 5 is not in the table, yet the call is passed on, with length 0.
    Vibrate::Play(static_cast<VibrateType>(5));
    EXPECT_EQ(Vibrate::supports, Support::Web);
    EXPECT_EQ(vibrator.lengths, (std::vector<std::int64_t>{2, 5, 10, 0}));
}

TEST_F(VibrateTest, TheJavaBridgeComesBeforeAPlatformVibrator) {
    RecordingVibrator vibrator;
    engine::ScopedVibrator installed(vibrator);
    engine::ScopedJavaBridge bridge(android);
    Vibrate::Play(VibrateType::Light);
    EXPECT_EQ(Vibrate::supports, Support::Android);
    EXPECT_EQ(android.vibrations, std::vector<std::int64_t>{2});
    // The vibrator is not called as well; only the preferred backend hears of the vibration.
    EXPECT_TRUE(vibrator.lengths.empty());
}

TEST(AndroidUtilTest, JavaReferencesAreObtainedOncePerBridge) {
    AndroidStub first;
    {
        // The inner scope removes this bridge before the second one is installed.
        engine::ScopedJavaBridge bridge(first);
        AndroidUtil::Vibrate(7);
        AndroidUtil::Vibrate(8);
    }
    EXPECT_EQ(first.vibrations, (std::vector<std::int64_t>{7, 8}));
    // Two vibrations but one lookup each of class, field and service: the second call reuses the
    // vibrator found by the first.
    EXPECT_EQ(first.lookups,
              (std::vector<std::string>{"com/ostrel/engine/EngineActivity", "currentActivity", "vibrator"}));

    AndroidStub second;
    engine::ScopedJavaBridge bridge(second);
    AndroidUtil::Vibrate(9);
    EXPECT_EQ(second.vibrations, std::vector<std::int64_t>{9});
    // Three lookups again, since the references kept from the first bridge belong to that bridge.
    EXPECT_EQ(second.lookups.size(), 3u) << "references of another bridge are not reused";
    EXPECT_TRUE(AndroidUtil::vibrator);
}

}  // namespace
}  // namespace Ostrel::testing

// Device information: the build's own values, and a test's values put back afterwards.
#include <gtest/gtest.h>

#include "engine/platform/DeviceInfo.h"

namespace engine {
namespace {

TEST(DeviceInfoTest, StartsWithTheBuildsVersionAndProductName) {
    const DeviceInfo& info = DeviceInfo::Current();
    EXPECT_EQ(info.productName, "Phase Runner");
    EXPECT_FALSE(info.appVersion.empty());
    EXPECT_NE(info.appVersion, "0.0.0");
    EXPECT_EQ(info.platform, DevicePlatform::Desktop);
    EXPECT_FALSE(info.isEditor);
}

TEST(DeviceInfoTest, ScopedValuesAreSeenAndThenRestored) {
    const DeviceInfo before = DeviceInfo::Current();
    {
        DeviceInfo phone;
        phone.screenWidth = 1080;
        phone.screenHeight = 2400;
        phone.platform = DevicePlatform::Ios;
        ScopedDeviceInfo scoped(phone);
        EXPECT_EQ(DeviceInfo::Current().screenHeight, 2400);
        EXPECT_EQ(DeviceInfo::Current().platform, DevicePlatform::Ios);
        DeviceInfo::Current().sleepTimeout = DeviceInfo::NeverSleep;
    }
    EXPECT_EQ(DeviceInfo::Current().screenHeight, before.screenHeight);
    EXPECT_EQ(DeviceInfo::Current().platform, before.platform);
    EXPECT_EQ(DeviceInfo::Current().sleepTimeout, before.sleepTimeout);
}

}  // namespace
}  // namespace engine

// Device information: the build's own values, and a record that ends with its engine.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"

namespace engine {
namespace {

TEST(DeviceInfoTest, StartsWithTheBuildsVersionAndProductName) {
    Engine engine;
    const DeviceInfo& info = DeviceInfo::Current();
    EXPECT_EQ(info.productName, "Phase Runner");
    EXPECT_FALSE(info.appVersion.empty());
    EXPECT_NE(info.appVersion, "0.0.0");
    EXPECT_EQ(info.platform, DevicePlatform::Desktop);
    EXPECT_FALSE(info.isEditor);
}

TEST(DeviceInfoTest, WhatOneEngineWroteIsGoneForTheNext) {
    // A copy, taken before anything is written, so it keeps the values an engine starts with while
    // the record itself changes.
    DeviceInfo fresh;
    {
        Engine first;
        fresh = DeviceInfo::Current();
        // These writes go through the reference into the live record, not into fresh.
        DeviceInfo& phone = DeviceInfo::Current();
        phone.screenHeight = 2400;
        phone.platform = DevicePlatform::Ios;
        phone.sleepTimeout = DeviceInfo::NeverSleep;
        phone.appVersion = "9.9.9";
    }
    // The first engine ended with the block above; if its record outlived it, the screen height
    // here would read 2400 and the version 9.9.9.
    Engine second;
    const DeviceInfo& info = DeviceInfo::Current();
    EXPECT_EQ(info.screenHeight, fresh.screenHeight);
    EXPECT_EQ(info.platform, fresh.platform);
    EXPECT_EQ(info.sleepTimeout, fresh.sleepTimeout);
    EXPECT_EQ(info.appVersion, fresh.appVersion);
}

}  // namespace
}  // namespace engine

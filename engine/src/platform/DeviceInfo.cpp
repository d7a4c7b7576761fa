// DeviceInfo: the record of the running engine, seeded with what the build knows.
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Session.h"

#ifndef PR_APP_VERSION
#define PR_APP_VERSION "0.0.0"
#endif
#ifndef PR_PRODUCT_NAME
#define PR_PRODUCT_NAME "Phase Runner"
#endif

namespace engine {

namespace {

struct RunDeviceInfo {
    DeviceInfo info = [] {
        DeviceInfo built;
        built.appVersion = PR_APP_VERSION;
        built.productName = PR_PRODUCT_NAME;
        return built;
    }();
};

}  // namespace

DeviceInfo& DeviceInfo::Current() { return Session::Current().Get<RunDeviceInfo>().info; }

}  // namespace engine

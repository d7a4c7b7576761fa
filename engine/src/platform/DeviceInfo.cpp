// DeviceInfo: the process-wide record, seeded with what the build knows.
#include "engine/platform/DeviceInfo.h"

#ifndef PR_APP_VERSION
#define PR_APP_VERSION "0.0.0"
#endif
#ifndef PR_PRODUCT_NAME
#define PR_PRODUCT_NAME "Phase Runner"
#endif

namespace engine {

DeviceInfo& DeviceInfo::Current() {
    static DeviceInfo info = [] {
        DeviceInfo built;
        built.appVersion = PR_APP_VERSION;
        built.productName = PR_PRODUCT_NAME;
        return built;
    }();
    return info;
}

}  // namespace engine

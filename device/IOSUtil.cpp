// IOSUtil: without an iOS build there is nothing to call.
#include "device/IOSUtil.h"

namespace Ostrel {

void IOSUtil::PlaySystemSound(int) {}

void IOSUtil::SetStatusBarEnabled(bool) {}

}  // namespace Ostrel

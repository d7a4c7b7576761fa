// BrowserPlatform: the device a page runs on, as the browser tells it.
#pragma once

#include "engine/platform/DeviceInfo.h"

namespace engine::web {

// Android or iOS for a phone's or tablet's browser, Desktop otherwise.
DevicePlatform BrowserPlatform();

}  // namespace engine::web

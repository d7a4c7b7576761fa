// AppManager: start-up and the platform queries.
#include "ui/AppManager.h"

#include "engine/core/Session.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/routine/RoutineScheduler.h"
#include "shell/AppSetting.h"
#include "shell/KivAasReference.h"
#include "ui/dialogs/ModalManager.h"
#include "ui/views/ViewManager.h"

namespace Ostrel {

// Device settings apply at once, but the views and dialogs wait for the callback of LoadAll. A
// manager that is absent from the scene is skipped.
void AppManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    engine::DeviceInfo& device = engine::DeviceInfo::Current();
    device.sleepTimeout = engine::DeviceInfo::NeverSleep;
    device.multiTouchEnabled = AppSetting::MultiTouchEnabled();
    engine::StartRoutine(*this, KivAasReference::LoadAll([] {
        // Both are reached as scene singletons; the view stack always comes first.
        if (ViewManager* views = ViewManager::Instance()) views->Initialize();
        if (ModalManager* dialogs = ModalManager::Instance()) dialogs->Initialize();
    }));
}

KivConst::Environment AppManager::Environment() { return KivConst::BuildEnvironment(); }

bool AppManager::IsEditor() { return engine::DeviceInfo::Current().isEditor; }

bool AppManager::IsIos() { return engine::DeviceInfo::Current().platform == engine::DevicePlatform::Ios; }

// Anything that is not iOS reports "android", the editor and desktop included.
std::string_view AppManager::OsName() { return IsIos() ? "ios" : "android"; }

float AppManager::ScreenRatio() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // Height over width, so 1080 x 1920 gives about 1.78. Without the casts the integer division
    // would cut this to 1.
    return static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
}

// Strictly above 2, so a 1080 x 2160 screen does not count here, although IsLongPortrait accepts
// it.
bool AppManager::IsIPhoneX() { return IsIos() && ScreenRatio() > 2.0f; }

bool AppManager::IsTablet() { return ScreenRatio() < 1.5f; }

bool AppManager::IsLongPortrait() {
    // Both limits must hold: 720 x 1560 has a ratio of about 2.17 but too few pixels in height.
    return engine::DeviceInfo::Current().screenHeight >= 2000 && ScreenRatio() >= 2.0f;
}

KivManagers::ManagerContainer& AppManager::Managers() {
    return engine::Session::Current().Get<KivManagers::ManagerContainer>();
}

}  // namespace Ostrel

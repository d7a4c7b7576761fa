// AppManager: the application root object, and the queries about the running platform.
//
// Placed in the first scene. Its creation step starts the application: the screen is
// kept awake, multi-touch is set from the settings asset, and the labelled assets are
// loaded on this object; once they are in, the view stack opens the first screen and
// then the dialog manager takes its templates. Destroying the root object while the
// labels load ends the load, and neither is then initialised.
//
// The static queries read the device anew on each call. Main thread only.
#pragma once

#include <string_view>

#include "shell/KivConst.h"
#include "shell/ManagerContainer.h"
#include "shell/SingletonBehaviour.h"

namespace Ostrel {

class AppManager : public SingletonBehaviour<AppManager> {
public:
    // The environment this build was made for (Production in the release configuration).
    static KivConst::Environment Environment();
    // Running inside the authoring editor rather than on a device.
    static bool IsEditor();
    static bool IsIos();
    // "ios" on iOS, "android" everywhere else (desktop and editor included).
    static std::string_view OsName();
    // iOS with a screen taller than twice its width (a notched phone).
    static bool IsIPhoneX();
    // Screen height less than 1.5 times its width, on any platform.
    static bool IsTablet();
    // Screen at least 2000 pixels tall and at least twice as tall as wide.
    static bool IsLongPortrait();
    // The one container of optional managers, for the life of the engine.
    static KivManagers::ManagerContainer& Managers();

protected:
    void OnCreated() override;

private:
    // Screen height over width, in single precision.
    static float ScreenRatio();
};

}  // namespace Ostrel

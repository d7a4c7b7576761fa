// FacebookManager: starts the social SDK and reports the app's activation.
//
// A scene singleton; its creation step starts the SDK unless managerEnabled was
// switched off on its object. Initialize may also be called at any time.
#pragma once

#include "shell/SingletonBehaviour.h"

namespace Ostrel {

class FacebookManager : public SingletonBehaviour<FacebookManager> {
public:
    bool managerEnabled = true;  // start the SDK on creation

    // Initialises the SDK, reporting activation once it has finished; when it is
    // initialised already, reports activation at once.
    static void Initialize();

protected:
    void OnCreated() override;
};

}  // namespace Ostrel

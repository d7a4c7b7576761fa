// FacebookManager: the SDK start-up, through the engine's social SDK.
#include "device/FacebookManager.h"

#include "engine/platform/SocialSdk.h"

namespace Ostrel {

void FacebookManager::OnCreated() {
    SingletonBehaviour::OnCreated();
    if (managerEnabled) Initialize();
}

void FacebookManager::Initialize() {
    engine::SocialSdk& sdk = engine::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The outcome is not looked at: activation is reported either way.
    sdk.Initialize([&sdk] { sdk.ActivateApp(); });
}

}  // namespace Ostrel

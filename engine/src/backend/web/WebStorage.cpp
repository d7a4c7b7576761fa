/*
 * Installs a storage change listener that has the page persist its storage.
 */
#include "engine/backend/WebStorage.h"

#include "PageBridge.h"
#include "engine/platform/HostServices.h"

namespace engine {

void KeepWebStorage(HostServiceSet& services) {
    services.InstallStorageChangeListener([] { web::PersistStorage(); });
}

}  // namespace engine

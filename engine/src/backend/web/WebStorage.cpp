/*
 * While it lives, each change to the stored files asks the page to persist them.
 */
#include "engine/backend/WebStorage.h"

#include <utility>

#include "PageBridge.h"

namespace engine {

WebStorage::WebStorage() : previous_(SetStorageChangeListener([] { web::PersistStorage(); })) {}

WebStorage::~WebStorage() { SetStorageChangeListener(std::move(previous_)); }

}  // namespace engine

/*
 * Keeps one process-wide listener, which a notification calls if it is set; setting a new one
 * hands back the previous, so a caller can restore it.
 */
#include "engine/storage/StorageChanges.h"

#include <utility>

namespace engine {

namespace {
StorageChangeListener& Listener() {
    static StorageChangeListener listener;
    return listener;
}
}  // namespace

StorageChangeListener SetStorageChangeListener(StorageChangeListener listener) {
    return std::exchange(Listener(), std::move(listener));
}

void NotifyStorageChanged() {
    if (Listener()) Listener()();
}

}  // namespace engine

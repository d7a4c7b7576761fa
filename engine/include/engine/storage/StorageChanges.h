// StorageChanges: news that a stored file changed, for platforms whose files are a copy
// that must be persisted by hand (the browser keeps them in memory and copies them into
// its persistent storage). Elsewhere nobody listens. Main thread only.
#pragma once

#include <functional>

namespace engine {

using StorageChangeListener = std::function<void()>;

// Installs `listener` (empty: none) and returns the previous one.
StorageChangeListener SetStorageChangeListener(StorageChangeListener listener);
// Called after a stored file was written, replaced or removed.
void NotifyStorageChanged();

}  // namespace engine

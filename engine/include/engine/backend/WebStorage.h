// WebStorage: while it lives, every change of a stored file is copied into the browser's
// persistent storage (the page mounted and read it before the program started).
#pragma once

#include "engine/storage/StorageChanges.h"

namespace engine {

class WebStorage {
public:
    WebStorage();
    ~WebStorage();
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;

private:
    StorageChangeListener previous_;
};

}  // namespace engine

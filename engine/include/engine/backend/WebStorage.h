// WebStorage: every change of a stored file is copied into the browser's persistent
// storage (the page mounted and read it before the program started).
#pragma once

namespace engine {

class HostServiceSet;

// Until `services` closes.
void KeepWebStorage(HostServiceSet& services);

}  // namespace engine

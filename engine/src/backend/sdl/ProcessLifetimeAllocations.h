// ProcessLifetimeAllocations: marks what the system libraries allocate for the life of
// the process (D-Bus connections, the GL driver's one-time set-up) as not ours, so the
// leak checker of sanitized builds reports only the game's own leaks. Does nothing in
// other builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class ProcessLifetimeAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    ProcessLifetimeAllocations() { __lsan_disable(); }
    ~ProcessLifetimeAllocations() { __lsan_enable(); }
#else
    // User-provided, so that a guard held only for its scope is not an unused variable.
    ProcessLifetimeAllocations() {}
    ~ProcessLifetimeAllocations() {}
#endif
    ProcessLifetimeAllocations(const ProcessLifetimeAllocations&) = delete;
    ProcessLifetimeAllocations& operator=(const ProcessLifetimeAllocations&) = delete;
};

}  // namespace engine

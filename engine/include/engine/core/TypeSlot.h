// TypeSlot: a small dense index per type, fixed once per process, so that a table keyed
// by type is an array read rather than a search. Each Family numbers its own types from
// 0. Main thread only: two types first asked for at once on two threads could share one.
#pragma once

#include <cstddef>

namespace engine {

template <class Family>
class TypeSlot {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = next_++;
        return slot;
    }

private:
    static inline std::size_t next_ = 0;
};

}  // namespace engine

// NestedScratch: working lists for a function that may run again inside itself, through
// the callbacks it makes. Each depth of nesting has a list of its own, kept between calls,
// so once every depth has been reached its list has grown and a call allocates nothing.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class NestedScratch {
public:
    // The empty list of this depth, for as long as the lease lives.
    class Lease {
    public:
        explicit Lease(NestedScratch& scratch) : scratch_(scratch), list_(scratch.Acquire()) {}
        ~Lease() {
            list_.clear();
            --scratch_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& List() { return list_; }

    private:
        NestedScratch& scratch_;
        std::vector<T>& list_;
    };

private:
    std::vector<T>& Acquire() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        return lists_[depth_++];
    }

    std::deque<std::vector<T>> lists_;  // a deque: a deeper list never moves a shallower one
    std::size_t depth_ = 0;
};

}  // namespace engine

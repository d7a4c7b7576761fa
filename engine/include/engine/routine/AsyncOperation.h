// AsyncOperation: the result of work that finishes later (an asset load, a transfer).
//
// The producer completes it on the main thread (background work posts its result
// through Engine::Tasks() first); a routine that awaits it goes on in the routine
// stage of the first frame in which it is done. Usually shared:
//   auto load = std::make_shared<AsyncOperation<Texture>>();  ...  load->Complete(tex);
#pragma once

#include <cassert>
#include <optional>
#include <utility>

namespace engine {

class AsyncOperationBase {
public:
    virtual ~AsyncOperationBase() = default;
    bool IsDone() const { return done_; }

protected:
    void MarkDone() { done_ = true; }

private:
    bool done_ = false;
};

template <class T>
class AsyncOperation : public AsyncOperationBase {
public:
    // Main thread only, once.
    void Complete(T result) {
        assert(!IsDone() && "an asynchronous operation completes once");
        result_.emplace(std::move(result));
        MarkDone();
    }
    // Only once done.
    const T& Result() const {
        assert(IsDone() && "the result of an operation that is not done");
        return *result_;
    }

private:
    std::optional<T> result_;
};

}  // namespace engine

// LifecycleJournal: one ordered record of what views and dialogs live through.
//
// Code under test writes notes (hooks, callbacks, taps, activations) as they happen. The
// plain fields that nothing announces (a view's IsActiveView, a dialog's IsActive, the
// input blocking of the overlay or of a dialog's body, whether something is still alive)
// are watched instead: before every note, and whenever the test looks, each change since
// the last look is written first. No code runs between two looks, so this is every order
// that code could see; changes that fall between the same two looks are written in the
// order their watches were made.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel::testing {

using Journal = std::vector<std::string>;

class LifecycleJournal {
public:
    // Reads the watched state as a line suffix; "" while it has nothing to say.
    using Reader = std::function<std::string()>;

    // Writes "<who>:<state>" each time `read` gives another state; the state when the
    // watch starts is not written.
    void Watch(std::string who, Reader read) {
        std::string now = read();
        watches.push_back({std::move(who), std::move(read), std::move(now)});
    }
    void Note(std::string line) {
        Look();
        lines.push_back(std::move(line));
    }
    void Look() {
        for (WatchedState& watch : watches) {
            std::string now = watch.read();
            if (now == watch.last) continue;
            watch.last = now;
            if (!now.empty()) lines.push_back(watch.who + ":" + now);
        }
    }
    Journal Take() {
        Look();
        return std::exchange(lines, {});
    }
    bool Has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

private:
    struct WatchedState {
        std::string who;
        Reader read;
        std::string last;
    };
    std::vector<WatchedState> watches;
    Journal lines;
};

// The reader of a flag: `on` while it holds, `off` otherwise.
template <class Read>
LifecycleJournal::Reader FlagReader(Read read, const char* on, const char* off) {
    return [read = std::move(read), on, off] { return std::string(read() ? on : off); };
}

}  // namespace Ostrel::testing

// FinishedTransfers: hands the finished transfers of a client to their completions.
//
// Both transports (libcurl on the desktop, the browser's fetch on a page) keep their
// transfers in start order with a `finished` flag; this is the one place that takes the
// finished ones out and delivers them.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Moves the finished transfers from `active` to `delivering` first, since a completion
// may start new transfers, then calls `deliver` on each in the order they started.
// `delivering` is kept by the caller so that its storage is reused.
template <class Transfer, class Deliver>
void DeliverFinished(std::vector<std::unique_ptr<Transfer>>& active,
                     std::vector<std::unique_ptr<Transfer>>& delivering, Deliver&& deliver) {
    std::size_t kept = 0;
    for (std::unique_ptr<Transfer>& transfer : active) {
        if (transfer->finished)
            delivering.push_back(std::move(transfer));
        else
            active[kept++] = std::move(transfer);
    }
    active.resize(kept);
    for (std::size_t i = 0; i < delivering.size(); ++i) deliver(*delivering[i]);
    delivering.clear();
}

}  // namespace engine

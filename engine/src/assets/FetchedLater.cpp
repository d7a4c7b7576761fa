// FetchedLater: the page's left-out sound files, one request at a time.
#include "FetchedLater.h"

#include "engine/assets/AssetCatalogue.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten/wget.h>
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PackageFiles.h"

namespace engine {

namespace {

// Fetches listed sound files over the network, one request at a time. ClipFetchedLater adds a
// record to the shared queue and returns an awaited clip, whose callback marks the record as
// wanted and calls StartNext. When a request ends, Arrived or Failed informs the clip, clears the
// busy flag and starts the next.
struct Fetch {
    // Weak, so that the queue does not keep alive a clip nobody uses.
    std::weak_ptr<AudioClip> clip;
    std::string url;
    bool wanted = false;
    bool started = false;
};

struct Fetches {
    // Records are never removed, so an index held by a callback or a request stays right, while a
    // pointer could dangle as the vector grows.
    std::vector<Fetch> files;  // in the order they were listed
    bool busy = false;
};

Fetches& Queue() {
    static Fetches queue;
    return queue;
}

void StartNext();

void Arrived(unsigned, void* arg, void* data, unsigned size) {
    Fetch& fetch = Queue().files[reinterpret_cast<std::uintptr_t>(arg)];
    if (const auto clip = fetch.clip.lock()) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // The data is copied because Emscripten frees its buffer after this callback.
        clip->Arrive(std::vector<std::uint8_t>(bytes, bytes + size), fetch.url);
    }
    // Cleared before StartNext, which would otherwise return at once and leave the queue stuck.
    Queue().busy = false;
    StartNext();
}

void Failed(unsigned, void* arg, int status, const char* statusText) {
    Fetch& fetch = Queue().files[reinterpret_cast<std::uintptr_t>(arg)];
    if (const auto clip = fetch.clip.lock()) {
        clip->Lose(status ? fmt::format("cannot fetch {}: the server answered {} {}", fetch.url, status,
                                        statusText ? statusText : "")
                          : fmt::format("cannot fetch {}: no answer", fetch.url));
    }
    // The record stays marked as started, so a failed file is not requested again.
    Queue().busy = false;
    StartNext();
}

// The wanted files first, then the rest in order; files whose clip is gone are skipped.
void StartNext() {
    Fetches& queue = Queue();
    if (queue.busy) return;
    // With three files of which only the third is wanted, the order is third, first, second.
    for (const bool wanted : {true, false}) {
        for (size_t i = 0; i < queue.files.size(); ++i) {
            Fetch& fetch = queue.files[i];
            if (fetch.started || (wanted && !fetch.wanted) || fetch.clip.expired()) continue;
            fetch.started = true;
            queue.busy = true;
            emscripten_async_wget2_data(fetch.url.c_str(), "GET", "", reinterpret_cast<void*>(i), 1, &Arrived,
                                        &Failed, nullptr);
            return;
        }
    }
}

}  // namespace

std::optional<std::shared_ptr<AudioClip>> ClipFetchedLater(const AssetLocation& location) {
    if (PackageFiles::Exists(location.file)) return std::nullopt;
    // The package's root is the site's: /assets/audio/x.ogg is at assets/audio/x.ogg.
    Fetches& queue = Queue();
    // The new record's place, taken before it is added; the callback must not run until the
    // push_back below.
    const size_t index = queue.files.size();
    auto clip = AudioClip::Awaited(location.address, [index] {
        Queue().files[index].wanted = true;
        StartNext();
    });
    queue.files.push_back({clip, location.file.relative_path().generic_string()});
    return clip;
}

}  // namespace engine

#else

namespace engine {

// Off the page not even the file's existence is checked; a missing file goes the ordinary way too.
std::optional<std::shared_ptr<AudioClip>> ClipFetchedLater(const AssetLocation&) { return std::nullopt; }

}  // namespace engine

#endif

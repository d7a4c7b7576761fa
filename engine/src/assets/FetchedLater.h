// FetchedLater: on a page, the sound files that its data package leaves out (the music, so
// that the title need not wait for it), fetched from the site under the same path.
//
// Such a file's clip is awaited (AudioClip.h). The files come one at a time: first the one
// that a voice wants, then the others in the order they were listed, so that each is there
// before it is first played. Elsewhere every file is in place and nothing is fetched.
#pragma once

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AssetLocation;

// An awaited clip when `location`'s file is to be fetched; nullopt when it is read as usual.
std::optional<std::shared_ptr<AudioClip>> ClipFetchedLater(const AssetLocation& location);

}  // namespace engine

// CollectionsUtil: random pick, shuffle and walk over sequences.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Ostrel {

class CollectionsUtil {
public:
    // One element drawn uniformly with the shared generator; T{} for an empty list.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // A new list of the same elements in random order (each sorted by a fresh random
    // version-4 identifier, stably); nullopt for an empty list. `list` is not changed.
    template <class T>
    static std::optional<std::vector<T>> Shuffle(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        std::vector<std::pair<engine::Uuid, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(engine::Uuid::NewV4(), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        for (const auto& key : keys) shuffled.push_back(list[key.second]);
        return shuffled;
    }

    // Calls `action` with each element in order; an exception from `action` reaches
    // the caller after the walk is released.
    template <class Sequence, class Action>
    static void ForEach(Sequence&& sequence, Action&& action) {
        for (auto&& element : sequence) action(element);
    }
};

}  // namespace Ostrel

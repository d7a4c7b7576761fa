// StoreEdits: what one store changed since its last write reached the file, so that a
// write replays only this instance's own changes over what the file holds by then.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct StoreEdits {
    // Everything stored before the values below was removed (DeleteAll).
    bool cleared = false;
    // Each changed key's latest value; none for a key that was removed.
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> values;

    bool Empty() const { return !cleared && values.empty(); }

    // `later` happened after these edits; afterwards `later` is empty.
    void Add(StoreEdits&& later) {
        if (later.cleared) {
            *this = std::move(later);
        } else {
            for (auto& [key, value] : later.values) values.insert_or_assign(key, std::move(value));
        }
        later = {};
    }

    void ApplyTo(nlohmann::json& object) const {
        if (cleared) object = nlohmann::json::object();
        for (const auto& [key, value] : values) {
            if (value) {
                object[key] = *value;
            } else {
                object.erase(key);
            }
        }
    }
};

}  // namespace engine

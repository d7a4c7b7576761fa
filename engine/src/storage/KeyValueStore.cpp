// KeyValueStore: the JSON file behind the stored values.
#include "engine/storage/KeyValueStore.h"

#include <chrono>
#include <limits>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

bool IsStoredValue(const nlohmann::json& value) {
    if (value.is_string()) return true;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

KeyValueStore::~KeyValueStore() { Flush(); }

void KeyValueStore::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    std::string text;
    std::string problem;
    if (!ReadWholeFile(file_, text, &problem)) return SetAside(problem);

    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return SetAside("it is not valid JSON");
    if (!parsed.is_object()) return SetAside("it is not a JSON object");
    for (const auto& [key, value] : parsed.items()) {
        if (!IsStoredValue(value)) return SetAside(fmt::format("the value of \"{}\" is neither text nor a 32-bit integer", key));
    }
    values_ = std::move(parsed);
}

void KeyValueStore::SetAside(std::string_view problem) {
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    std::filesystem::path aside = file_;
    aside += fmt::format(".damaged-{:%Y%m%dT%H%M%SZ}", now);
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        blocked_ = true;
        Log::Error(fmt::format("storage: {} cannot be used ({}) nor moved aside ({}); stored values will not be saved",
                               file_.string(), problem, error.message()));
        return;
    }
    Log::Error(fmt::format("storage: {} cannot be used ({}); kept as {}, starting with no stored values",
                           file_.string(), problem, aside.string()));
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool KeyValueStore::Flush() {
    if (!dirty_) return true;
    if (blocked_) {
        Log::Error(fmt::format("storage: not saved, {} is damaged and still in place", file_.string()));
        return false;
    }
    std::string problem;
    // Text values come from anywhere; invalid UTF-8 is replaced rather than thrown on.
    const std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteFileAtomically(file_, text, &problem)) {
        Log::Error("storage: not saved, " + problem);
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace engine

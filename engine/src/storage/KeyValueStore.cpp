// KeyValueStore: the JSON file behind the stored values.
#include "engine/storage/KeyValueStore.h"

#include <chrono>
#include <limits>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

bool IsStoredValue(const nlohmann::json& value) {
    if (value.is_string()) return true;
    // Must come before the signed test, because is_number_integer is also true for unsigned
    // numbers. Read as int64, 18446744073709551615 would turn into -1 and pass.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

// ".damaged-20250101T120000Z-": the time says when; the unique tail after it keeps two
// set aside in the same second apart.
std::string DamagedSuffix() {
    // Whole seconds, since %S would otherwise print a fraction.
    const auto now = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    return fmt::format(".damaged-{:%Y%m%dT%H%M%SZ}-", now);
}

// "\"a\", \"b\"" for a log line; a store full of strange keys still gives a short line.
std::string NameKeys(const std::vector<std::string>& keys) {
    constexpr size_t Named = 5;
    std::string names;
    for (size_t i = 0; i < keys.size() && i < Named; ++i) {
        if (!names.empty()) names += ", ";
        names += "\"" + Excerpt(keys[i], 40) + "\"";
    }
    // Seven keys give the first five names and " and 2 more".
    if (keys.size() > Named) names += fmt::format(" and {} more", keys.size() - Named);
    return names;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
    Load();
}

// The last chance to save; a failure here can only be logged.
KeyValueStore::~KeyValueStore() { Flush(); }

void KeyValueStore::Load() {
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as present and is set aside
    // when reading fails, instead of passing for a missing file.
    if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return;
    std::string text;
    std::string problem;
    if (!ReadWholeFile(file_, text, &problem)) return SetAside(problem);

    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return SetAside("it is not valid JSON");
    if (!parsed.is_object()) return SetAside("it is not a JSON object");
    // Keys are collected first because erasing during the walk would invalidate its iterators.
    std::vector<std::string> badKeys;
    for (const auto& [key, value] : parsed.items()) {
        if (!IsStoredValue(value)) badKeys.push_back(key);
    }
    for (const std::string& key : badKeys) parsed.erase(key);
    // The store is not marked dirty, so the file keeps its dropped values until a later change is
    // flushed.
    values_ = std::move(parsed);
    if (badKeys.empty()) return;

    // The good values stay; the file as it was is kept for whoever wants the rest.
    std::filesystem::path copy;
    std::string copyProblem;
    // Writes the text as it was read, not the parsed object, which has already lost the bad
    // values.
    const std::string kept = WriteUniqueFile(file_, DamagedSuffix(), text, copy, &copyProblem)
                                 ? "a copy of the file is kept as " + copy.string()
                                 : "no copy could be kept: " + copyProblem;
    Log::Error(fmt::format("storage: {}: dropped the value{} of {}, neither text nor a 32-bit integer; {}",
                           file_.string(), badKeys.size() == 1 ? "" : "s", NameKeys(badKeys), kept));
}

// Moves an unusable file out of the way so that a later Flush cannot overwrite it. If the move
// fails, `blocked_` makes Flush refuse to write, and the file stays as it is.
void KeyValueStore::SetAside(std::string_view problem) {
    std::filesystem::path aside;
    std::string error;
    if (!MoveToUniqueName(file_, DamagedSuffix(), aside, &error)) {
        blocked_ = true;
        Log::Error(fmt::format("storage: {} cannot be used ({}) nor moved aside ({}); stored values will not be saved",
                               file_.string(), problem, error));
        lastFailure_ = BlockedLine();  // said just now: a flush need not say it again
        return;
    }
    Log::Error(fmt::format("storage: {} cannot be used ({}); kept as {}, starting with no stored values",
                           file_.string(), problem, aside.string()));
}

// Writes one value as a JSON object of its own beside the store, which is left unchanged. An empty
// path means either failure or an absent key; in the second case `error` is not touched.
std::filesystem::path KeyValueStore::KeepAside(std::string_view key, std::string* error) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    nlohmann::json record = nlohmann::json::object();
    record[std::string(key)] = *it;
    if (file_.empty()) {
        if (error) *error = "there is no data folder";
        return {};
    }
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::filesystem::path made;
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteUniqueFile(file_, DamagedSuffix(), text, made, error)) return {};
    return made;
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.contains(key); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    // A value of the other type gives the fallback and is not converted: the text "5" is no
    // integer to GetInt, nor the number 5 a string here.
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    // get<int> cannot cut the number short: Load drops integers outside the int range, and SetInt
    // stores only ints.
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = value;
    // Set even when the value is the same as before, so the next Flush writes the file again.
    dirty_ = true;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    // Deleting an absent key leaves the store as it was and causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

// Writes the whole store when something changed, and returns true at once when nothing did. On
// each failure `dirty_` stays set, so the next call tries again with the values still in memory.
bool KeyValueStore::Flush() {
    if (!dirty_) return true;
    if (file_.empty()) {
        LogFailure("storage: not saved, there is no data folder");
        return false;
    }
    if (blocked_) {
        LogFailure(BlockedLine());
        return false;
    }
    std::string problem;
    // Text values come from anywhere; invalid UTF-8 is replaced rather than thrown on.
    const std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteFileAtomically(file_, text, &problem, durability_)) {
        LogFailure("storage: not saved, " + problem);
        return false;
    }
    dirty_ = false;
    // Forgetting the last failure lets the same one be logged again if it returns after a good
    // save.
    lastFailure_.clear();
    return true;
}

std::string KeyValueStore::BlockedLine() const {
    return fmt::format("storage: not saved, {} is damaged and still in place", file_.string());
}

void KeyValueStore::LogFailure(const std::string& line) {
    // A failure that repeats on each flush is logged once; a different line is logged and becomes
    // the one to compare with.
    if (line == lastFailure_) return;
    lastFailure_ = line;
    Log::Error(line);
}

}  // namespace engine

// KeyValueStore: the JSON file behind the stored values.
#include "engine/storage/KeyValueStore.h"

#include <unistd.h>

#include <chrono>
#include <limits>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include "StoreFileLock.h"
#include "StoreWriter.h"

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

// How long a write waits for another instance's write to end.
constexpr std::chrono::seconds LockPatience{5};
// How long Flush waits for the disk: the lock, then the write and its syncs.
constexpr std::chrono::seconds WritePatience{8};

// What a store's file holds.
struct FileContent {
    enum class State { Missing, Read, Unusable } state = State::Missing;
    nlohmann::json values = nlohmann::json::object();  // its good values
    std::string text;                                  // as read
    std::vector<std::string> badKeys;                  // dropped: neither text nor a 32-bit integer
    std::string problem;                               // why it is Unusable
};

FileContent ReadStoreFile(const std::filesystem::path& file) {
    FileContent content;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return content;
    content.state = FileContent::State::Unusable;
    if (!ReadWholeFile(file, content.text, &content.problem)) return content;
    nlohmann::json parsed = nlohmann::json::parse(content.text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        content.problem = parsed.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
        return content;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (!IsStoredValue(value)) content.badKeys.push_back(key);
    }
    for (const std::string& key : content.badKeys) parsed.erase(key);
    content.values = std::move(parsed);
    content.state = FileContent::State::Read;
    return content;
}

// The good values stay; the file as it was is kept for whoever wants the rest.
void ReportBadValues(const std::filesystem::path& file, const FileContent& content,
                     const std::vector<std::string>& keys) {
    std::filesystem::path copy;
    std::string copyProblem;
    const std::string kept = WriteUniqueFile(file, DamagedSuffix(), content.text, copy, &copyProblem)
                                 ? "a copy of the file is kept as " + copy.string()
                                 : "no copy could be kept: " + copyProblem;
    Log::Error(fmt::format("storage: {}: dropped the value{} of {}, neither text nor a 32-bit integer; {}",
                           file.string(), keys.size() == 1 ? "" : "s", NameKeys(keys), kept));
}

// Moves an unusable file out of the way, said in one line. False (with `error`) when it
// stays in place.
bool SetAside(const std::filesystem::path& file, std::string_view problem, std::string& error) {
    std::filesystem::path aside;
    if (!MoveToUniqueName(file, DamagedSuffix(), aside, &error)) return false;
    Log::Error(fmt::format("storage: {} cannot be used ({}); kept as {}, starting with no stored values",
                           file.string(), problem, aside.string()));
    return true;
}

// A write killed half-way leaves its temporary file ("prefs.json.tmp-XXXXXX"). Every
// writer holds the lock while its own exists, so with the lock held, the ones found are
// such leftovers. The lock (and its file) is taken only when there are some.
void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".tmp-";
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) found.push_back(entry.path());
    }
    if (found.empty()) return;
    // Without the lock another instance is writing: the leftovers wait for the next start.
    const StoreFileLock lock(file, std::chrono::milliseconds(0));
    if (!lock.Held()) return;
    for (const auto& leftover : found) ::unlink(leftover.c_str());
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
    const std::string said = Load();
    writer_ = std::make_unique<StoreWriter>(
        [this](const StoreEdits& edits, std::string& error) { return WriteEdits(edits, error); }, said);
}

// The last chance to save; a failure here can only be logged.
KeyValueStore::~KeyValueStore() { Flush(); }

std::string KeyValueStore::Load() {
    if (file_.empty()) return {};
    RemoveLeftoverTemporaries(file_);
    const FileContent content = ReadStoreFile(file_);
    if (content.state == FileContent::State::Unusable) {
        std::string error;
        if (!SetAside(file_, content.problem, error)) {
            Log::Error(fmt::format("storage: {} cannot be used ({}) nor moved aside ({}); stored values will not be saved",
                                   file_.string(), content.problem, error));
            return "storage: not saved, " + DamagedInPlace();  // said just now: a write need not say it again
        }
        return {};
    }
    values_ = content.values;
    if (content.badKeys.empty()) return {};
    ReportBadValues(file_, content, content.badKeys);
    reportedBadKeys_.insert(content.badKeys.begin(), content.badKeys.end());
    return {};
}

bool KeyValueStore::WriteEdits(const StoreEdits& edits, std::string& error) {
    if (file_.empty()) {
        error = "there is no data folder";
        return false;
    }
    const std::filesystem::path directory = file_.parent_path();
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::create_directories(directory, ignored);
    const StoreFileLock lock(file_, LockPatience, &error);
    if (!lock.Held()) return false;
    // What other instances saved since stays; only this store's own changes go over it.
    FileContent content = ReadStoreFile(file_);
    if (content.state == FileContent::State::Unusable) {
        std::string moveError;
        if (!SetAside(file_, content.problem, moveError)) {
            error = DamagedInPlace();
            return false;
        }
        content.values = nlohmann::json::object();
    }
    std::vector<std::string> newlyBad;
    for (const std::string& key : content.badKeys) {
        if (reportedBadKeys_.insert(key).second) newlyBad.push_back(key);
    }
    if (!newlyBad.empty()) ReportBadValues(file_, content, newlyBad);
    edits.ApplyTo(content.values);
    // Text values come from anywhere; invalid UTF-8 is replaced rather than thrown on.
    const std::string text = content.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return WriteFileAtomically(file_, text, &error, durability_);
}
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
    edits_.values.insert_or_assign(std::string(key), nlohmann::json(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    edits_.values.insert_or_assign(std::string(key), nlohmann::json(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    edits_.values.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    edits_ = {};
    edits_.cleared = true;
}

void KeyValueStore::FlushInBackground() {
    if (!edits_.Empty()) writer_->HandOver(std::move(edits_));
}

bool KeyValueStore::Flush() {
    writer_->HandOver(std::move(edits_));
    return writer_->WaitUntilWritten(WritePatience).empty();
}

bool KeyValueStore::HasPendingChanges() const { return !edits_.Empty() || writer_->Unwritten(); }

std::string KeyValueStore::DamagedInPlace() const {
    return fmt::format("{} is damaged and still in place", file_.string());
}

}  // namespace engine

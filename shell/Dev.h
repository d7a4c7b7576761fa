// Dev: the framework's development log.
//
// In a development build (NDEBUG not defined) each call writes one line to the
// engine log and keeps it, the last MaxKept lines, for GetDebugLog. In the release
// configuration every call does nothing and GetDebugLog gives no list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/JsonRecord.h"

namespace Ostrel {

class Dev {
public:
#ifdef NDEBUG
    static constexpr bool Enabled = false;
#else
    static constexpr bool Enabled = true;
#endif
    static constexpr size_t MaxKept = 500;

    // Any value fmt can format; a record with JsonFields as its JSON.
    template <class T>
    static void Log(const T& message) {
        if constexpr (Enabled) Write(false, "", Text(message));
    }
    template <class T>
    static void LogError(const T& message) {
        if constexpr (Enabled) Write(true, "", Text(message));
    }
    static void ApiLog(std::string_view text) {
        if constexpr (Enabled) Write(false, "[API] ", text);
    }
    static void ApiErrorLog(std::string_view text) {
        if constexpr (Enabled) Write(true, "[API] ", text);
    }
    template <class T>
    static void JsonLog(const T& record) {
        if constexpr (Enabled) Write(false, "[JSON] ", engine::ToJson(record));
    }
    static std::optional<std::vector<std::string>> GetDebugLog();

private:
    template <class T>
    static std::string Text(const T& message) {
        if constexpr (engine::JsonRecord<T>) {
            return engine::ToJson(message);
        } else {
            return fmt::format("{}", message);
        }
    }
    static void Write(bool error, std::string_view prefix, std::string_view text);
};

}  // namespace Ostrel

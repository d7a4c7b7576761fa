// LogCapture: collects the log lines written during a test, by level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    std::vector<std::string> infos;
    std::vector<std::string> errors;

private:
    engine::ScopedLogSink sink_{[this](engine::LogLevel level, std::string_view text) {
        (level == engine::LogLevel::Info ? infos : errors).emplace_back(text);
    }};
};

}  // namespace testing_support

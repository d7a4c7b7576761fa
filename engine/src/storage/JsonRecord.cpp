// JsonRecord: the report's one-line summary.
#include "engine/storage/JsonRecord.h"

namespace engine {

std::string JsonReadReport::Summary() const {
    std::string summary;
    for (const std::string& problem : problems) {
        if (!summary.empty()) summary += "; ";
        summary += problem;
    }
    return summary;
}

}  // namespace engine

// AssetManifest: the line format of the catalogue.
#include "engine/assets/AssetManifest.h"

#include <array>
#include <set>

#include <fmt/format.h>

#include "engine/platform/PackageFiles.h"

namespace engine {
namespace {

// Turns manifest text into asset entries, one per line of four columns. Load reads the file and
// hands its text to Parse, which cuts each line into columns, checks them and gathers the entries
// in a local list. The first bad line ends the parse with an error naming the file and the line. A
// source column becomes either a template name or a file path, and the entry's type must agree
// with which of them it is.
constexpr std::array<std::string_view, 2> KnownTypes = {"AudioClip", "Template"};
constexpr std::string_view TemplatePrefix = "template:";

// Runs of spaces and tabs count as one separator, so no column is ever empty. The columns are
// views into the line and hold only as long as its text does.
std::vector<std::string_view> SplitWhiteSpace(std::string_view line) {
    std::vector<std::string_view> columns;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) columns.push_back(line.substr(start, i - start));
    }
    return columns;
}

// Keeps empty pieces so that Parse can refuse them: "a,,b" gives "a", "" and "b", and "a," ends
// with "". For the last piece comma is npos, and substr cuts the oversized count to what is left.
std::vector<std::string> SplitLabels(std::string_view text) {
    std::vector<std::string> labels;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        labels.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return labels;
        start = comma + 1;
    }
}

}  // namespace

bool AssetManifest::IsKnownType(std::string_view type) {
    for (std::string_view known : KnownTypes) {
        if (known == type) return true;
    }
    return false;
}

bool AssetManifest::Parse(std::string_view text, const std::filesystem::path& file, std::vector<AssetEntry>& entries,
                          std::string& error) {
    std::vector<AssetEntry> parsed;
    std::set<std::string, std::less<>> addresses;
    int lineNumber = 0;
    // Reads lineNumber by reference, so the message names the line being parsed at the time of the
    // call.
    const auto fail = [&](std::string_view problem) {
        error = fmt::format("{}:{}: {}", file.string(), lineNumber, problem);
        return false;
    };
    size_t start = 0;
    // With "ab\ncd" (size 5) the first line ends at 2 and start becomes 3; the second ends at 5
    // and start becomes 6, which stops the loop. Empty text passes once as a blank line and yields
    // no entries.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A '#' starts a comment wherever it stands, so no address, label or path can contain one.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // SplitWhiteSpace does not split at '\r', so on a line with a Windows ending it would
        // stick to the source column.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto columns = SplitWhiteSpace(line);
        if (columns.empty()) continue;
        if (columns.size() != 4) {
            return fail(fmt::format("expected 4 columns (address type labels source), found {}", columns.size()));
        }
        AssetEntry entry;
        entry.address = columns[0];
        entry.type = columns[1];
        entry.line = lineNumber;
        if (!IsKnownType(entry.type)) return fail(fmt::format("unknown asset type \"{}\"", entry.type));
        // Addresses are unique across the whole manifest, even between assets of different types.
        if (!addresses.insert(entry.address).second) return fail(fmt::format("address \"{}\" is declared twice", entry.address));
        entry.labels = SplitLabels(columns[2]);
        for (const auto& label : entry.labels) {
            if (label.empty()) return fail(fmt::format("empty label in \"{}\"", columns[2]));
        }
        const std::string_view source = columns[3];
        if (source.starts_with(TemplatePrefix)) {
            entry.templateName = source.substr(TemplatePrefix.size());
            if (entry.templateName.empty()) return fail("a template source needs a name after \"template:\"");
            if (entry.type != "Template") return fail(fmt::format("a {} cannot come from a template", entry.type));
        } else {
            if (entry.type == "Template") return fail("a Template asset needs a \"template:\" source");
            // The source is relative to the manifest's own folder: "audio/x.ogg" in /data/list.txt
            // becomes /data/audio/x.ogg. Whether the file exists is not checked here.
            entry.file = (file.parent_path() / source).lexically_normal();
        }
        parsed.push_back(std::move(entry));
    }
    // The caller's list is replaced only once every line has passed.
    entries = std::move(parsed);
    return true;
}

bool AssetManifest::Load(const std::filesystem::path& file, std::vector<AssetEntry>& entries, std::string& error) {
    std::string text;
    if (!PackageFiles::Read(file, text, &error)) return false;
    return Parse(text, file, entries, error);
}

}  // namespace engine

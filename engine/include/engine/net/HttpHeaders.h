// HttpHeaders: header fields in order, names compared without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Replaces the value of the first field of that name, or appends a new field.
    void Set(std::string_view name, std::string_view value);
    void Add(std::string_view name, std::string_view value);
    // The value of the first field of that name; nullptr when there is none.
    const std::string* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    void Clear() { fields_.clear(); }

    bool Empty() const { return fields_.empty(); }
    std::size_t Size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace engine

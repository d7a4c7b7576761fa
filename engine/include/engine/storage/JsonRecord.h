// JsonRecord: JSON text of a record's public fields, in declaration order.
//
// A record lists its fields once, in declaration order:
//
//     struct Progress {
//         int level = 1;
//         std::string name;
//         static constexpr auto JsonFields() {
//             return std::tuple{engine::JsonField{"level", &Progress::level},
//                               engine::JsonField{"name", &Progress::name}};
//         }
//     };
//
// ToJson writes them compactly ({"level":1,"name":""}). ReadJson never throws: text
// from disk or the network that is not JSON, not an object, lacks members or holds a
// member of the wrong type leaves the affected fields as they were and says why.
// Field types: integers, bool, floating point, std::string, nested records and
// std::vector of any of these. A field added to a record that is already stored is
// marked optional: text written before it existed lacks it, which is not a problem.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

template <class Record, class Value>
struct JsonField {
    const char* name;
    Value Record::*member;
    bool optional = false;  // absent from the text: keeps its value, no problem reported
};
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class Record, class Value>
JsonField(const char*, Value Record::*) -> JsonField<Record, Value>;
template <class Record, class Value>
JsonField(const char*, Value Record::*, bool) -> JsonField<Record, Value>;

template <class T>
concept JsonRecord = requires { std::tuple_size<decltype(T::JsonFields())>::value; };

// What ReadJson found wrong; empty when the text was a complete, valid record.
struct JsonReadReport {
    bool parsed = true;                 // the text was a JSON object
    std::vector<std::string> problems;  // one entry per bad or missing member
    bool Ok() const { return problems.empty(); }
    // "not valid JSON" / "missing member \"coin\"; member \"level\" is not an integer"
    std::string Summary() const;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class V>
nlohmann::ordered_json ToJsonValue(const V& value);

template <class V>
bool FromJsonValue(const nlohmann::ordered_json& json, V& value, std::string& expected);

template <JsonRecord T>
nlohmann::ordered_json RecordToJson(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply([&](const auto&... field) { ((object[field.name] = ToJsonValue(record.*field.member)), ...); },
               T::JsonFields());
    return object;
}

// Reads each member it can; names the others in `report`.
template <JsonRecord T>
void RecordFromJson(const nlohmann::ordered_json& object, T& record, JsonReadReport& report) {
    const auto readField = [&](const auto& field) {
        const std::string name = field.name;
        const auto it = object.find(field.name);
        if (it == object.end()) {
            if (field.optional) return;
            report.problems.push_back("missing member \"" + name + "\"");
            return;
        }
        auto value = record.*field.member;
        std::string expected;
        if (FromJsonValue(*it, value, expected)) {
            record.*field.member = std::move(value);
        } else {
            report.problems.push_back("member \"" + name + "\" is not " + expected);
        }
    };
    std::apply([&](const auto&... field) { (readField(field), ...); }, T::JsonFields());
}

template <class V>
nlohmann::ordered_json ToJsonValue(const V& value) {
    if constexpr (JsonRecord<V>) {
        return RecordToJson(value);
    } else if constexpr (IsVector<V>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(ToJsonValue(element));
        return array;
    } else {
        return nlohmann::ordered_json(value);
    }
}

template <class V>
bool FromJsonValue(const nlohmann::ordered_json& json, V& value, std::string& expected) {
    if constexpr (std::is_same_v<V, bool>) {
        expected = "a boolean";
        if (!json.is_boolean()) return false;
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        expected = "an integer in range";
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return false;
            value = static_cast<V>(v);
        } else if (json.is_number_integer()) {
            const auto v = json.get<std::int64_t>();
            if (!std::in_range<V>(v)) return false;
            value = static_cast<V>(v);
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        expected = "a number";
        if (!json.is_number()) return false;
        value = json.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        expected = "a string";
        if (!json.is_string()) return false;
        value = json.get<std::string>();
    } else if constexpr (JsonRecord<V>) {
        expected = "a complete object";
        if (!json.is_object()) return false;
        JsonReadReport inner;
        V read = value;
        RecordFromJson(json, read, inner);
        if (!inner.Ok()) return false;
        value = std::move(read);
    } else if constexpr (IsVector<V>::value) {
        expected = "an array of the right elements";
        if (!json.is_array()) return false;
        V read;
        std::string unused;
        for (const auto& element : json) {
            typename V::value_type item{};
            if (!FromJsonValue(element, item, unused)) return false;
            read.push_back(std::move(item));
        }
        value = std::move(read);
    } else {
        static_assert(sizeof(V) == 0, "JsonRecord: unsupported field type");
    }
    return true;
}

}  // namespace detail

// {"field":value,...} with no white space, fields in declaration order.
template <JsonRecord T>
std::string ToJson(const T& record) {
    return detail::RecordToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Fills `record` from `text`: fields that are present and of the right type are set,
// the others keep their current values and are named in the report.
template <JsonRecord T>
JsonReadReport ReadJson(std::string_view text, T& record) {
    JsonReadReport report;
    const auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        report.parsed = false;
        report.problems.push_back(json.is_discarded() ? "not valid JSON" : "not a JSON object");
        return report;
    }
    detail::RecordFromJson(json, record, report);
    return report;
}

}  // namespace engine

// FakeActivity: a Java bridge to an activity that notes every call made on it or on the
// objects it handed out, and answers each method with what the test set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/JavaBridge.h"

namespace engine::testing {

class FakeActivity final : public JavaBridge {
public:
    // "target.method signature (arguments)", in call order; the activity is "activity",
    // objects made by Object(name) are that name.
    std::vector<std::string> calls;
    // What each method answers for its arguments, by name; methods not named answer nothing.
    using Answer = std::function<JavaValue(std::span<const JavaValue> arguments)>;
    std::map<std::string, Answer, std::less<>> answers;

    static Answer Always(JavaValue value) {
        return [value](std::span<const JavaValue>) { return value; };
    }
    bool hasActivity = true;

    static JavaObject Object(const std::string& name) { return JavaObject(std::make_shared<std::string>(name)); }

    JavaObject FindClass(std::string_view className) override {
        return className == ActivityHolderClass ? holder_ : JavaObject();
    }
    JavaValue GetStaticField(const JavaObject& javaClass, std::string_view field, std::string_view signature) override {
        if (hasActivity && javaClass == holder_ && field == "currentActivity" && signature == "Landroid/app/Activity;")
            return activity_;
        return {};
    }
    JavaValue Call(const JavaObject& target, std::string_view method, std::string_view signature,
                   std::span<const JavaValue> arguments) override {
        std::string shown;
        for (const JavaValue& argument : arguments) shown += (shown.empty() ? "" : ", ") + Show(argument);
        calls.push_back(fmt::format("{}.{} {} ({})", Name(target), method, signature, shown));
        const auto answer = answers.find(method);
        return answer == answers.end() ? JavaValue() : answer->second(arguments);
    }

private:
    static std::string Name(const JavaObject& object) {
        return object ? *static_cast<const std::string*>(object.Reference()) : "null";
    }
    static std::string Show(const JavaValue& value) {
        return std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) return "void";
                else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
                else if constexpr (std::is_same_v<V, std::string>) return '"' + v + '"';
                else if constexpr (std::is_same_v<V, JavaObject>) return Name(v);
                else return fmt::format("{}", v);
            },
            value);
    }

    JavaObject holder_ = Object("EngineActivity class");
    JavaObject activity_ = Object("activity");
};

}  // namespace engine::testing

// AndroidStub: a Java bridge with an activity whose vibrator notes each vibration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace Ostrel::testing {

// Plays the Java side of a vibration: FindClass hands out the holder, its static field gives the
// activity, the activity's system service call gives the vibrator, and a vibrate call on that
// records its length. Each step recognises its target by comparing it with one of the private
// objects, so a caller has to follow the chain in order. Anything that does not match gets an
// empty object or value.
class AndroidStub final : public engine::JavaBridge {
public:
    std::vector<std::int64_t> vibrations;  // milliseconds, in call order
    // Noted before the match is checked, so a request that ends in an empty answer is listed too.
    std::vector<std::string> lookups;      // classes, fields and services asked for

    engine::JavaObject FindClass(std::string_view className) override {
        lookups.emplace_back(className);
        return className == ActivityHolderClass ? holder_ : engine::JavaObject();
    }
    engine::JavaValue GetStaticField(const engine::JavaObject& javaClass, std::string_view field,
                                     std::string_view signature) override {
        lookups.emplace_back(field);
        if (javaClass == holder_ && field == "currentActivity" && signature == "Landroid/app/Activity;")
            return activity_;
        return {};
    }
    engine::JavaValue Call(const engine::JavaObject& target, std::string_view method,
                           std::string_view signature,
                           std::span<const engine::JavaValue> arguments) override {
        if (target == activity_ && method == "getSystemService" &&
            signature == "(Ljava/lang/String;)Ljava/lang/Object;" && arguments.size() == 1) {
            const auto* name = std::get_if<std::string>(&arguments[0]);
            // An argument that is not a string is still noted, as "?", so the request counts.
            lookups.push_back(name ? *name : "?");
            return name && *name == "vibrator" ? engine::JavaValue(vibrator_) : engine::JavaValue();
        }
        // Only a 64-bit integer argument is recorded. Any other type leaves the list unchanged,
        // and the answer is empty either way.
        if (target == vibrator_ && method == "vibrate" && signature == "(J)V" && arguments.size() == 1) {
            if (const auto* ms = std::get_if<std::int64_t>(&arguments[0])) vibrations.push_back(*ms);
        }
        return {};
    }

private:
    static engine::JavaObject Object(const char* what) {
        return engine::JavaObject(std::make_shared<std::string>(what));
    }
    engine::JavaObject holder_ = Object("EngineActivity class");
    engine::JavaObject activity_ = Object("activity");
    engine::JavaObject vibrator_ = Object("vibrator");
};

}  // namespace Ostrel::testing

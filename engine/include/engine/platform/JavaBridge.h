// JavaBridge: calls from the game into the Android runtime (JNI underneath).
//
// Only an Android build installs a bridge; elsewhere Current() is none and callers skip
// what needs Java. Names are JNI's: classes "android/os/Vibrator", signatures "(J)V".
// A failed lookup or call yields an empty value, never an exception. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A Java object or class held by the bridge; the reference is released with the last copy.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<void> reference) : reference_(std::move(reference)) {}

    explicit operator bool() const { return reference_ != nullptr; }
    void* Reference() const { return reference_.get(); }
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.reference_ == b.reference_; }

private:
    std::shared_ptr<void> reference_;
};

// Arguments and results: nothing (void or failure), boolean, int, long, double, String, object.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaObject>;

class JavaBridge {
public:
    // The engine's Java class that holds the running activity in its static field
    // "currentActivity".
    static constexpr std::string_view ActivityHolderClass = "com/ostrel/engine/EngineActivity";

    virtual ~JavaBridge() = default;

    virtual JavaObject FindClass(std::string_view className) = 0;
    virtual JavaValue GetStaticField(const JavaObject& javaClass, std::string_view field,
                                     std::string_view signature) = 0;
    // Calls an instance method of `target`.
    virtual JavaValue Call(const JavaObject& target, std::string_view method, std::string_view signature,
                           std::span<const JavaValue> arguments) = 0;

    // The installed bridge, or none where there is no Java runtime.
    static JavaBridge* Current();
    // Installs `bridge` (not owned; none uninstalls) and returns the previous one.
    static JavaBridge* Install(JavaBridge* bridge);
    // Counts installations: references obtained under an earlier one are stale, even
    // when a new bridge happens to sit at the old one's address.
    static unsigned Installation();
};

// Installs a bridge for its lifetime, then puts the previous one back.
class ScopedJavaBridge {
public:
    explicit ScopedJavaBridge(JavaBridge& bridge) : previous_(JavaBridge::Install(&bridge)) {}
    ~ScopedJavaBridge() { JavaBridge::Install(previous_); }
    ScopedJavaBridge(const ScopedJavaBridge&) = delete;
    ScopedJavaBridge& operator=(const ScopedJavaBridge&) = delete;

private:
    JavaBridge* previous_;
};

}  // namespace engine

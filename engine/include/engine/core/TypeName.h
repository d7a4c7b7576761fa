// TypeName: the full, namespace-qualified name of a C++ type, for log and error texts.
#pragma once

#include <cstdlib>
#include <cxxabi.h>  // abi::__cxa_demangle: typeid names are mangled on GCC and Clang
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

// "Ostrel::HyperCasualGame::GameManager" for that class; the raw typeid name when the
// runtime cannot demangle it. The type_info form names an object's dynamic type.
inline std::string TypeName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine

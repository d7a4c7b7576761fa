// HttpMethod: the verb of a web-API request.
#pragma once

#include <string>

namespace Ostrel {

class HttpMethod {
public:
    enum class Type { Get = 0, Post = 1, Put = 2, Patch = 3, Delete = 4 };

    explicit HttpMethod(Type methodType) : type(methodType) {}

    static HttpMethod Get() { return HttpMethod(Type::Get); }
    static HttpMethod Post() { return HttpMethod(Type::Post); }
    static HttpMethod Put() { return HttpMethod(Type::Put); }
    static HttpMethod Patch() { return HttpMethod(Type::Patch); }
    static HttpMethod Delete() { return HttpMethod(Type::Delete); }

    // "GET", "POST", "PUT", "PATCH", "DELETE"; empty for a type outside the enumeration.
    std::string ToString() const;

    Type type;
};

}  // namespace Ostrel

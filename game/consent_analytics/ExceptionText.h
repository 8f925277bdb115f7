#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

// What the game can tell of where an exception came from. C++ keeps no stack trace, so the reports
// carry the exception's type in its place.
inline std::string ExceptionTypeName(const std::exception& exception) {
    const std::type_info& type = typeid(exception);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
    return status == 0 && name ? name.get() : type.name();
}

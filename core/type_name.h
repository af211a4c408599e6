// TypeName<T>(): the readable name of a type ("QVCore::Ranking"), taken from the compiler's own
// description of the function, for naming the objects that single-instance components create.
#pragma once
#include <string_view>

namespace QVCore {

template <class T>
constexpr std::string_view TypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t begin = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", begin);
    return signature.substr(begin, end - begin);
}

}  // namespace QVCore

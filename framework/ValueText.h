#pragma once
#include "engine/math/Mathf.h"

#include <string>
#include <type_traits>

namespace NoxUtils {

// A value as the framework's texts write it: texts as they are, "True"/"False", numbers in the
// engine's locale-free form; anything else is taken as a whole number (enumerations).
template <class T>
std::string ValueText(const T& v) {
    if constexpr (std::is_convertible_v<T, std::string>)
        return std::string(v);
    else if constexpr (std::is_same_v<T, bool>)
        return v ? "True" : "False";
    else if constexpr (std::is_floating_point_v<T>)
        return Engine::ToText(v);
    else
        return Engine::ToText(static_cast<long long>(v));
}

} // namespace NoxUtils

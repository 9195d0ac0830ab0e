#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace NoxUtils {

namespace detail {
// "Block::GameData" → "Block.GameData"; template arguments are kept as the compiler writes them.
std::string FullNameOf(const std::type_info& type);
} // namespace detail

// The namespace-qualified name of a type with '.' between the scopes ("Block.GameData"), as stored
// data and model keys name types. A class may say it with `static std::string_view FullTypeName()`,
// which keeps keys stable when the class moves.
template <class T>
std::string FullTypeName() {
    if constexpr (requires {
                      { T::FullTypeName() } -> std::convertible_to<std::string_view>;
                  })
        return std::string(T::FullTypeName());
    else
        return detail::FullNameOf(typeid(T));
}

} // namespace NoxUtils

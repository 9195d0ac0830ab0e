#pragma once
#include "engine/core/GameObject.h"

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

namespace NoxUtils {

namespace detail {
// The type's name as the compiler writes it in source ("NoxUtils::Foo<int>"); the raw name when
// it cannot be demangled.
std::string DemangledName(const std::type_info& type);
// The type's name without namespaces or template arguments ("NoxUtils::Foo<int>" → "Foo").
std::string ShortNameOf(const std::type_info& type);
} // namespace detail

// The short name of a type, as the singletons name their objects: a class may say it with
// `static std::string_view TypeName()`; otherwise it is read from the compiler's type name.
template <class T>
std::string ShortTypeName() {
    if constexpr (requires {
                      { T::TypeName() } -> std::convertible_to<std::string_view>;
                  })
        return std::string(T::TypeName());
    else
        return detail::ShortNameOf(typeid(T));
}

namespace detail {
// The object "[Name]" carrying a new T. It is built hidden and shown only once `bind` has
// stored the instance, so the component's Awake already finds itself as the instance.
template <class T, class Bind>
T& CreateSingletonObject(bool surviveSceneLoads, Bind&& bind) {
    auto& go = Engine::GameObject::Create("[" + ShortTypeName<T>() + "]");
    go.SetActive(false);
    if (surviveSceneLoads) go.DontDestroyOnLoad();
    T& component = go.template AddComponent<T>();
    bind(component);
    go.SetActive(true);
    return component;
}
} // namespace detail

} // namespace NoxUtils

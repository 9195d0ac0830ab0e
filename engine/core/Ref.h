#pragma once
#include "engine/core/Object.h"

#include <cstddef>
#include <type_traits>

namespace Engine {

// A weak handle to a scene object. It reads as empty once the object is destroyed,
// so holders never need to know who owns the target or when it goes.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) {        // NOLINT: a raw pointer converts, as an assignment of the object would
        if (target) {
            m_ptr = target;
            m_life = static_cast<const Object*>(target)->liveness();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_life(other.m_life), m_ptr(other.m_ptr) {}  // NOLINT

    T* Get() const { return m_life && m_life->object ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT

    void Reset() {
        m_life.reset();
        m_ptr = nullptr;
    }

    // After a tree copy: point at the copy when the target was inside the copied tree.
    void Remap(const CloneMap& map) {
        T* cur = Get();
        if (!cur) return;
        auto it = map.find(static_cast<const Object*>(cur));
        if (it != map.end()) *this = Ref(dynamic_cast<T*>(it->second));
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Liveness> m_life;
    T* m_ptr = nullptr;
};

} // namespace Engine

#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace NoxEvents {

// A listener callback of a global event, with the identity that makes two callbacks "equal": the
// same member function of the same object, or the same free function. A lambda has an identity of
// its own, shared only by copies of the delegate made from it. `owner` is the object the callback
// belongs to (what RemoveTarget looks for): the object of a member function, or whatever the
// caller names for a lambda.
template <class... Args>
class GlobalDelegate {
public:
    GlobalDelegate() = default;
    template <class T>
    GlobalDelegate(T* object, void (T::*method)(Args...))
        : m_fn([object, method](Args... a) { (object->*method)(a...); }), m_owner(object),
          m_key(KeyOf(method)) {}
    GlobalDelegate(void (*function)(Args...)) // NOLINT: a free function converts
        : m_fn(function), m_key(KeyOf(function)) {}
    GlobalDelegate(const void* owner, std::function<void(Args...)> fn)
        : m_fn(std::move(fn)), m_owner(owner), m_key("#" + std::to_string(++Counter())) {}

    void operator()(Args... a) const {
        if (m_fn) m_fn(a...);
    }
    explicit operator bool() const { return static_cast<bool>(m_fn); }
    const void* owner() const { return m_owner; }
    bool operator==(const GlobalDelegate& o) const { return m_owner == o.m_owner && m_key == o.m_key; }

private:
    std::function<void(Args...)> m_fn;
    const void* m_owner = nullptr;
    std::string m_key;

    template <class P>
    static std::string KeyOf(P pointer) {
        std::string key(sizeof(P), '\0');
        std::memcpy(key.data(), &pointer, sizeof(P));
        return key;
    }
    static unsigned long long& Counter() {
        static unsigned long long counter = 0;
        return counter;
    }
};

} // namespace NoxEvents

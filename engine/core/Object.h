#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

class Object;
void DestroyImmediate(Object* object);

namespace detail {
// Shared between an object and every Ref to it; cleared when the object dies.
struct Liveness {
    Object* object = nullptr;
};
} // namespace detail

// Maps originals to their copies while an object tree is being copied.
using CloneMap = std::unordered_map<const Object*, Object*>;

// The base of everything that lives in a scene: it can be pointed at weakly.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t instanceId() const { return m_id; }
    const std::shared_ptr<detail::Liveness>& liveness() const { return m_life; }

    // True once Destroy was asked for; the object still exists until the end of the frame.
    bool destroyPending() const { return m_destroyPending; }

private:
    friend class GameObject;
    friend class Runtime;
    friend void DestroyImmediate(Object* object);
    std::shared_ptr<detail::Liveness> m_life;
    uint64_t m_id;
    bool m_destroyPending = false;
};

} // namespace Engine

/*
 * Gives each object a fresh id and a liveness record that its destructor clears.
 */
#include "engine/core/Object.h"

namespace Engine {

namespace {
uint64_t g_nextId = 0;
}

Object::Object() : m_life(std::make_shared<detail::Liveness>()), m_id(++g_nextId) { m_life->object = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { m_life->object = nullptr; }

} // namespace Engine

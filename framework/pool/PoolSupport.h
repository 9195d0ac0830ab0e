#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

// What BhvEasyPool and InstancePool share: the free stack and the placement of a taken copy.
namespace PoolSupport {

using FreeStack = std::vector<Engine::Ref<Engine::GameObject>>;

// The most recently returned object that still exists, taken off the stack; null when none.
Engine::GameObject* PopLive(FreeStack& stack);
// Pushes `obj` unless it is already on the stack.
void PushUnique(FreeStack& stack, Engine::GameObject& obj);
// Shows `obj`, puts it under `parent` keeping its world placement, then gives it the template's
// local scale, world rotation and world position (when the template still exists).
void PlaceLikeTemplate(Engine::GameObject& obj, const Engine::GameObject* cloneObject,
                       Engine::GameObject* parent);
// "Name(Clone)" → "Name" (every "(Clone)" of it).
std::string WithoutCloneSuffix(std::string name);
// The object renamed so.
void RemoveCloneSuffix(Engine::GameObject& obj);

} // namespace PoolSupport

#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Picks the local position of a transform from a list by index. Until the component has
// been created, setting the index only stores it.
class UIPositionIndex : public Engine::Behaviour {
public:
    std::vector<Engine::Vector3> postions;
    Engine::Ref<Engine::RectTransform> targetTransform; // the own transform when unset
    int _index = 0;

    UIPositionIndex() = default;
    UIPositionIndex(const UIPositionIndex& other) // a copy moves nothing until it is created
        : Behaviour(other), postions(other.postions), targetTransform(other.targetTransform),
          _index(other._index) {}

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    int index() const { return _index; }
    // Clamped to the list; an empty list moves nothing.
    void SetIndex(int value);

private:
    bool afterAwake = false;
};

} // namespace NoxUtils

#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Picks the pivot of its own rectangle from a list by index.
class UIPivotIndex : public Engine::Behaviour {
public:
    std::vector<Engine::Vector2> pivots;
    int _index = 0;

    int index() const { return _index; }
    // Clamped to the list; an empty list changes nothing.
    void SetIndex(int value);
    // The pivot at i, clamped to the list; the rectangle's own pivot when the list is empty.
    Engine::Vector2 GetPivot(int i) const;
};

} // namespace NoxUtils

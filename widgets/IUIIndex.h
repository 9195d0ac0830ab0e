#pragma once
#include "engine/math/Mathf.h"

namespace NoxUtils {

// A component that shows one of several states, chosen by an integer index.
class IUIIndex {
public:
    virtual ~IUIIndex() = default;
    virtual int index() const = 0;
    virtual void SetIndex(int value) = 0;
};

// An index clamped to a list of `count` entries: -1 (no entry) when the list is empty.
inline int ClampIndex(int value, int count) {
    return Engine::Mathf::Clamp(value, 0, count - 1);
}

} // namespace NoxUtils

/*
 * Shows the first children up to the count and spaces them in world space about the object's
 * position. SetCount lays out by itself; after a change to spacing, direction or pivot, Layout has
 * to be called.
 */
#include "behaviours/BhvLineLayout.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

namespace NoxUtils {

void BhvLineLayout::SetCount(int value) {
    _count = Engine::Mathf::Clamp(value, 0, transform().childCount());
    Layout();
}

void BhvLineLayout::Layout() {
    Engine::RectTransform& t = transform();
    const int n = t.childCount();
    for (int i = 0; i < n; ++i) t.GetChild(i)->gameObject().SetActive(i < _count);
    const float a = std::floor(pivot * static_cast<float>(_count));
    // With pivot 0.5, 3 children get o = 1 and stand at -1, 0, 1 steps; 4 get o = 1.5 and stand at
    // -1.5, -0.5, 0.5, 1.5, evenly about the object.
    const float o = _count % 2 == 1 ? a : a - 0.5f;
    const Engine::Vector3 dir = direction.normalized();
    const Engine::Vector3 origin = t.position();
    int k = 0;
    for (int i = 0; i < n; ++i) {
        Engine::RectTransform* child = t.GetChild(i);
        if (!child->gameObject().activeSelf()) continue;
        child->SetPosition(origin + dir * (gridSize * (static_cast<float>(k) - o)));
        ++k;
    }
}

} // namespace NoxUtils

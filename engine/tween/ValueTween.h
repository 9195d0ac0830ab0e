#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Engine {

namespace TweenMath {
// Exact at both ends: at 1 it gives `b` itself, not `a + (b - a)`.
inline float Lerp(float a, float b, float t) {
    return std::lerp(a, b, t);
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

inline float Snap(float v) {
    return std::round(v);
}
inline Vector2 Snap(Vector2 v) {
    return {Snap(v.x), Snap(v.y)};
}
inline Vector3 Snap(Vector3 v) {
    return {Snap(v.x), Snap(v.y), Snap(v.z)};
}
inline Color Snap(Color c) {
    return c;
} // colours do not snap
} // namespace TweenMath

// Animates a value of type T (float, Vector2, Vector3 or Color) from what the getter
// gives when the tween starts to an end value, through the setter.
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the start once it is known (shortest-way rotations).
    using Prepare = void (*)(T& start, const T& end);

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}

    void SetSnapping(bool snapping) { m_snapping = snapping; }
    void SetPrepare(Prepare prepare) { m_prepare = prepare; }

protected:
    void Startup() override {
        if (m_ready) return;
        m_start = m_getter();
        if (relative())
            m_end = m_start + m_end;
        else if (m_prepare)
            m_prepare(m_start, m_end);
        m_ready = true;
    }

    void MakeFrom(bool isRelative) override {
        T current = m_getter();
        m_start = isRelative ? current + m_end : m_end;
        m_end = current;
        if (!isRelative && m_prepare) m_prepare(m_start, m_end);
        m_ready = true;
        Show(m_start);
    }

    void Render(float eased, int increment) override {
        if (increment == 0) {
            Show(TweenMath::Lerp(m_start, m_end, eased));
            return;
        }
        const T change = m_end - m_start;
        Show(m_start + change * static_cast<float>(increment) + change * eased);
    }

private:
    void Show(T value) { m_setter(m_snapping ? TweenMath::Snap(value) : value); }

    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_end;
    Prepare m_prepare = nullptr;
    bool m_ready = false; // the start and end are known
    bool m_snapping = false;
};

} // namespace Engine

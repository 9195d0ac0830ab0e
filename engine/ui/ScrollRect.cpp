/*
 * Scrolls a content rectangle by changing its anchored position, from drags, from normalised
 * positions and from a per-frame step. UpdateBounds caches the view's and the content's bounds in
 * the view's space, and CalculateOffset turns them into the correction that brings the content
 * back to an edge, so the bounds must be refreshed before it is asked. During a drag the pointer
 * sets the position while LateUpdate measures the speed; after release LateUpdate springs or
 * glides the content until it rests. LateUpdate also reports movement, whatever caused it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasMath.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged `overStretching` past the edge is drawn: less and less the
// further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // In a view of 100 units, a pull of 100 past the edge shows as about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below from blowing up when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; landing exactly
    // on it stops the spring from swinging across.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport = viewport;
}

RectTransform& ScrollRect::viewRect() const {
    RectTransform* v = m_Viewport.Get();
    return v ? *v : transform();
}

void ScrollRect::UpdateBounds() const {
    RectTransform& view = viewRect();
    Rect vr = view.rect();
    m_ViewBounds = {vr.min(), vr.max()};
    RectTransform* content = m_Content.Get();
    if (!content) {
        m_ContentBounds = {};
        return;
    }
    // The content's corners in the view's space.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Matrix4x4 viewWorld = view.localToWorldMatrix();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starts inside out, so the first corner replaces both limits.
    Vector2 max{-min.x, -min.y};
    for (auto& c : corners) {
        Vector2 p;
        if (!CanvasMath::InversePoint(viewWorld, c, p)) p = {};
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = max - min, centre = (min + max) * 0.5f;
    Vector2 pivot = content->pivot();
    // Widening moves the centre so that the edge at the pivot stays put. With a view of 0 to 100,
    // content of 0 to 60 and pivot 0, the centre goes from 30 to 50 and the bounds become 0 to
    // 100.
    Vector2 excess = m_ViewBounds.size() - size;
    for (int a = 0; a < 2; ++a)
        if (At(excess, a) > 0) {
            At(centre, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(m_ViewBounds.size(), a);
        }
    m_ContentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the move to add once the content has shifted by `delta`, or zero where no gap opens. With
// a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap on the left and gives
// -20. The 0.001 margin keeps rounding errors from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_ContentBounds.min, max = m_ContentBounds.max;
    if (m_Horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = m_ViewBounds.max.x - max.x, minOffset = m_ViewBounds.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_Vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = m_ViewBounds.max.y - max.y, minOffset = m_ViewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller worked out.
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        // The cached bounds are stale once the content has moved.
        UpdateBounds();
    }
}

float ScrollRect::NormalizedAlong(int axis) const {
    UpdateBounds();
    float contentSize = At(m_ContentBounds.size(), axis), viewSize = At(m_ViewBounds.size(), axis);
    float viewMin = At(m_ViewBounds.min, axis), contentMin = At(m_ContentBounds.min, axis);
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer is
    // just one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1 : 0;
    // With a view of 0 to 100 and content of -50 to 250, this is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAlong(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAlong(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
    // The inverse of NormalizedAlong: 0.25 with 200 units hidden puts the content's lower edge 50
    // below the view's.
    float wantedMin = At(m_ViewBounds.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    float next = At(position, axis) + wantedMin - At(m_ContentBounds.min, axis);
    if (std::fabs(At(position, axis) - next) > 0.01f) {
        At(position, axis) = next;
        content->SetAnchoredPosition(position);
        // Otherwise an old glide would carry the content away from the position just set.
        At(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    // Pressing on gliding content stops it, even if no drag follows.
    if (e.button == PointerEventData::InputButton::Left) m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !m_Content) return;
    UpdateBounds();
    m_PointerStartLocal = {};
    CanvasMath::ScreenPointToLocal(viewRect(), e.position, m_PointerStartLocal);
    // Drags are measured from this start and not from the last event, so rounding and edge
    // corrections do not add up.
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !m_Content)
        return;
    Vector2 local;
    if (!CanvasMath::ScreenPointToLocal(viewRect(), e.position, local)) return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocal);
    // The offset is relative to where the content is now, hence the subtraction. Adding it puts
    // the content exactly on the edge, which is all that clamping needs.
    Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic) {
        // Elastic mode gives back part of the overshoot: 20 units past the edge of a 100-unit view
        // shows as about 9.9.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) m_Dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!m_Dragging && (offset != Vector2{} || m_Velocity != Vector2{}) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The spring applies past an edge even with inertia off, and it takes over the glide's
            // speed, so the two join smoothly.
            if (m_MovementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(m_Velocity, a);
                float target = At(position, a) + At(offset, a);
                At(position, a) = SmoothDamp(At(position, a), target, speed, m_Elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                // The spring would creep on for seconds: the last twentieth of a unit snaps.
                if (speed == 0 && std::fabs(target - At(position, a)) < 0.05f) At(position, a) = target;
                At(m_Velocity, a) = speed;
            } else if (m_Inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // rate: at 0.135, a speed of 1000 is 135 after one second.
                At(m_Velocity, a) *= std::pow(m_DecelerationRate, dt);
                // Decay alone would never reach zero, and NextChangeIn would keep asking for
                // frames.
                if (std::fabs(At(m_Velocity, a)) < 1) At(m_Velocity, a) = 0;
                At(position, a) += At(m_Velocity, a) * dt;
            } else {
                At(m_Velocity, a) = 0;
            }
        }
        if (m_MovementType == MovementType::Clamped) {
            // Measured again because the glide has changed the position since the first offset was
            // taken.
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && dt > 0 && m_HasPrev) {
        // Speed comes from the content's real movement, smoothed so that one jerky frame does not
        // decide the glide. A frame of 0.02 s blends in a fifth of the new speed, one of 0.1 s or
        // more takes it whole.
        Vector2 fresh = (content->anchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = Vector2::Lerp(m_Velocity, fresh, std::min(1.f, dt * 10));
    }
    if (!m_HasPrev || content->anchoredPosition() != m_PrevPosition) {
        // The first sample only records the position. It is stored after the listeners run, so a
        // move made by a listener raises no event of its own.
        if (m_HasPrev) m_OnValueChanged.Invoke(normalizedPosition());
        m_PrevPosition = content->anchoredPosition();
        m_HasPrev = true;
    }
}

double ScrollRect::NextChangeIn() const {
    const RectTransform* content = m_Content.Get();
    if (!content || m_Dragging) return kNever;
    // An unreported move or leftover speed needs LateUpdate on the next frame.
    if (!m_HasPrev || content->anchoredPosition() != m_PrevPosition || m_Velocity != Vector2{}) return 0;
    UpdateBounds();
    // Content can lie still and yet be outside its limits, for instance after a resize, and then
    // still has to be brought back.
    return CalculateOffset({}) != Vector2{} ? 0 : kNever;
}

void ScrollRect::OnDisable() {
    // Dropping the drag and the speed keeps an old gesture from resuming when the component is
    // enabled again.
    m_Dragging = false;
    m_Velocity = {};
}

void ScrollRect::OnCloned(const CloneMap& map) {
    m_Content.Remap(map);
    m_Viewport.Remap(map);
    m_Dragging = false;
    // The copy's first LateUpdate then records its own position instead of reporting a move.
    m_HasPrev = false;
}

} // namespace Engine

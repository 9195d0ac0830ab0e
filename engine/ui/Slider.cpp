/*
 * Keeps a value within a range and moves a fill and a handle by setting their anchors from the
 * normalised value. Presses and drags are converted from screen to track coordinates, then to a
 * fraction, and reach Set, where the value is clamped, stored, shown and announced in that order.
 * Horizontal and vertical sliders share one code path through an axis index, and reversed
 * directions mirror the fraction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasMath.h"
#include "engine/ui/Image.h"

namespace Engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

int Slider::axis() const {
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    // These two grow against their axis, from the right edge or from the top, so the fraction is
    // used as 1 - n.
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    m_Direction = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    m_MinValue = v;
    Set(m_Value, true);
    // Set returns early when the value itself survives the new limit, yet its fraction may have
    // moved: 5 in 0..10 is 0.5, but in 5..10 it is 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float clamped = Mathf::Clamp(v, m_MinValue, m_MaxValue);
    return m_WholeNumbers ? Mathf::Round(clamped) : clamped;
}

float Slider::value() const {
    return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value;
}

float Slider::normalizedValue() const {
    // Equal limits leave no span to divide by; the slider then shows as empty.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v));
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // An unchanged value ends here, so a listener that sets the same value again does not loop.
    if (m_Value == next) return;
    m_Value = next;
    UpdateVisuals();
    // Listeners run last, when value() and the rectangles already show the new value.
    if (notify) m_OnValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        // With n = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed. A filled
        // image keeps the full 0 to 1 and is cut by its fill amount instead.
        Vector2 min{0, 0}, max{1, 1};
        Image* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled)
            image->SetFillAmount(n);
        else if (reversed())
            At(min, a) = 1 - n;
        else
            At(max, a) = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors meet at one point along the axis, so the handle travels without stretching
        // that way, while across it they span the parent.
        At(min, a) = At(max, a) = reversed() ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData& e) const {
    return isActiveAndEnabled() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The container of the handle, else of the fill, is the track the pointer moves along.
    RectTransform* track = m_HandleRect ? m_HandleRect->parent() : nullptr;
    if (!track && m_FillRect) track = m_FillRect->parent();
    if (!track) return;
    const int a = axis();
    Rect r = track->rect();
    // A track with no length would make the division below meaningless.
    if (At(r.size(), a) <= 0) return;
    Vector2 local;
    if (!CanvasMath::ScreenPointToLocal(*track, e.position, local)) return;
    // Measure from the low edge of the track instead of its local origin.
    local -= r.min();
    // On a track 200 long, a pointer 110 from the edge with a grab offset of 10 gives (110 - 10) /
    // 200 = 0.5.
    float v = Mathf::Clamp01((At(local, a) - At(m_Offset, a)) / At(r.size(), a));
    SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag(e)) return;
    Selectable::OnPointerDown(e);
    // Clear the offset of an earlier grab, or a press on the bare track would land beside the
    // pointer.
    m_Offset = {};
    Vector2 inHandle;
    if (m_HandleRect && CanvasMath::ScreenPointToLocal(*m_HandleRect, e.position, inHandle) &&
        m_HandleRect->rect().Contains(inHandle)) {
        m_Offset = inHandle; // grabbed by the handle: it keeps its place under the finger
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (MayDrag(e)) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_Value, false);
    // Needed even after Set, which draws nothing when the stored value is already in range.
    UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_FillRect.Remap(map);
    m_HandleRect.Remap(map);
}

} // namespace Engine

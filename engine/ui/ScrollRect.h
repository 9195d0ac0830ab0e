#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A view onto content larger than itself: dragging moves the content (a child of the
// viewport), kept inside the view by clamping or by an elastic pull, and a released
// drag glides on and slows down. Positions are normalised: 0 shows the content's
// left / bottom edge, 1 its right / top edge.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; its own rectangle when unset.
    RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType t) { m_MovementType = t; }
    // Seconds the elastic pull takes to bring the content back.
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    // The part of the glide speed left after one second.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }

    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Told the normalised position whenever the content moved.
    UIEvent<Vector2>& onValueChanged() { return m_OnValueChanged; }

    bool dragging() const { return m_Dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    // Every frame while the content glides, springs back or was moved by other code since the
    // last frame; never while it rests or a finger holds it.
    double NextChangeIn() const override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform& viewRect() const;
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedAlong(int axis) const;

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    UIEvent<Vector2> m_OnValueChanged;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocal;
    Vector2 m_ContentStartPosition;
    Vector2 m_PrevPosition;
    bool m_HasPrev = false;
    mutable Bounds m_ViewBounds;
    mutable Bounds m_ContentBounds;
};

} // namespace Engine

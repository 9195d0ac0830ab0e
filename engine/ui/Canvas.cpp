/*
 * Works out how a canvas relates to the canvases above it, and keeps it registered with the UI
 * system while it is enabled. The parents are walked anew on each query and nothing is cached, so
 * moving or disabling a canvas shows in the next answer. Disabled canvases are passed over, as if
 * absent.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
Canvas* EnabledCanvasAbove(const GameObject& g) {
    for (GameObject* p = g.parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}
} // namespace

bool Canvas::isRootCanvas() const {
    return EnabledCanvasAbove(gameObject()) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    while (Canvas* above = EnabledCanvasAbove(top->gameObject())) top = above;
    return const_cast<Canvas*>(top);
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // A plain canvas inside one with override sorting stops at that one; with no override on the
    // way up, the walk ends at the root.
    while (!c->m_OverrideSorting) {
        Canvas* above = EnabledCanvasAbove(c->gameObject());
        if (!above) break;
        c = above;
    }
    return *c;
}

int Canvas::SortingLayerIndex(std::string_view name) {
    if (name == "UI") return 1;
    if (name == "PopUp") return 2;
    return 0;
}

void Canvas::DriveRootTransform() {
    RectTransform& t = transform();
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetSizeDelta({kReferenceWidth, kReferenceHeight});
    if (t.parent()) {
        // Under a parent, the world position is what must be zero, and it is written only when it
        // differs.
        if (t.position() != Vector3::zero()) t.SetPosition(Vector3::zero());
    } else {
        t.SetAnchoredPosition({0, 0});
        t.SetLocalScale(Vector3::one());
        t.SetLocalEulerAngles(Vector3::zero());
    }
}

void Canvas::OnEnable() {
    auto& rt = Runtime::Current();
    rt.Service<UISystem>().RegisterCanvas(*this);
    rt.Service<EventSystem>(); // a canvas is something to point at: make sure input reaches it
    if (isRootCanvas()) DriveRootTransform();
}

void Canvas::OnDisable() {
    // Both lookups can give null, in which case there is nothing to unregister from.
    if (auto* rt = Runtime::TryCurrent())
        if (auto* ui = rt->FindService<UISystem>()) ui->UnregisterCanvas(*this);
}

} // namespace Engine

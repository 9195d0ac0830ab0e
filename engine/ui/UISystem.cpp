/*
 * Lays out, draws and hit-tests the registered canvases. SortedCanvases puts those that sort on
 * their own in drawing order, and a Walker goes down each tree, passing placement, alpha, raycast
 * blocking and clipping from parent to child. The same walk either fills a draw list or collects
 * the graphics under a point, so both see the same order. Layout controllers run before drawing
 * and at the end of the frame; RaycastAll does not run them, so it uses the placement as it
 * stands.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasMath.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIKind.h"

#include <algorithm>

namespace Engine {

namespace {

// The inherited settings of the groups on one object, applied to those from above.
void ApplyGroups(const GameObject& g, float& alpha, bool& blocks) {
    auto& comps = g.components();
    // Starts at 1 because the first component is the transform.
    for (size_t i = 1; i < comps.size(); ++i) {
        if (!(UIKind::Of(*comps[i]) & UIKind::CanvasGroup)) continue;
        auto* group = static_cast<const CanvasGroup*>(comps[i].get());
        if (!group->enabled() || group->destroyPending()) continue;
        // Drops all that came from above, including earlier groups on this same object.
        if (group->ignoreParentGroups()) {
            alpha = group->alpha();
            blocks = group->blocksRaycasts();
        } else {
            // Alphas multiply: 0.5 inside 0.5 gives 0.25. One group that does not block turns
            // blocking off for what is below it.
            alpha *= group->alpha();
            blocks = blocks && group->blocksRaycasts();
        }
    }
}

// Turned so that its front points away from the viewer (scale does not count).
bool FacesAway(const GameObject& g) {
    // A half turn about y gives z = -1 and faces away; a turn of 60 degrees gives 0.5 and does
    // not.
    return (g.transform().rotation() * Vector3{0, 0, 1}).z < 0;
}

// One walk of a canvas tree, either drawing or collecting the targets under a point.
struct Walker {
    // Exactly one of list and hits is set; a non-null list means drawing.
    DrawList* list = nullptr;
    std::vector<RaycastResult>* hits = nullptr;
    Vector2 point;
    bool ignoreReversed = true;
    int layer = 0, order = 0;
    // Counts enabled graphics in visiting order and runs on from one canvas to the next, so a
    // higher number is drawn later.
    int depth = 0;
    // Handed to every Populate call of the walk, so its buffers can be used again.
    UIMesh mesh;

    // Alpha, blocks, clipped and clip are passed by value: what an object changes reaches its
    // children but not its siblings.
    void Visit(GameObject& g, const Matrix4x4& parentWorld, float alpha, bool blocks, bool clipped, Rect clip,
               bool canvasRoot) {
        if (!g.activeInHierarchy() || g.destroyPending()) return;
        // The components are gathered first, since a mask or raycaster may come after the graphic
        // it affects. Graphics beyond the fourth on one object are left out.
        const Graphic* graphics[4];
        int graphicCount = 0;
        bool masks = false, showMaskGraphic = true, grouped = false;
        auto& comps = g.components();
        for (size_t i = 1; i < comps.size(); ++i) { // the first is always the transform
            Component* c = comps[i].get();
            uint32_t kind = UIKind::Of(*c);
            if (!kind) continue;
            if (kind & UIKind::CanvasGroup) grouped = true; // ApplyGroups looks at it
            if (c->destroyPending()) continue;
            if (kind & UIKind::Graphic) {
                if (graphicCount < 4) graphics[graphicCount++] = static_cast<const Graphic*>(c);
            } else if (kind & UIKind::Canvas) {
                auto* canvas = static_cast<const Canvas*>(c);
                if (!canvas->enabled()) return;                       // a disabled canvas shows nothing
                // SortedCanvases lists such a canvas separately, so walking it here too would draw
                // it twice. canvasRoot lets it through when the walk starts at it.
                if (!canvasRoot && canvas->overrideSorting()) return; // it sorts on its own
            } else if (kind & UIKind::GraphicRaycaster) {
                if (!c->enabled()) blocks = false;
            } else if (kind & UIKind::Mask) {
                if (c->enabled()) {
                    masks = true;
                    // One mask that hides its graphic hides all graphics of the object, but they
                    // can still be hit and the children are still drawn.
                    showMaskGraphic = showMaskGraphic && static_cast<const Mask*>(c)->showMaskGraphic();
                }
            } else if (kind & UIKind::RectMask2D) {
                masks = masks || c->enabled();
            }
        }
        if (grouped) ApplyGroups(g, alpha, blocks);
        Matrix4x4 world = parentWorld * CanvasMath::LocalMatrix(g.transform());

        for (int i = 0; i < graphicCount; ++i) {
            const Graphic& graphic = *graphics[i];
            if (!graphic.isActiveAndEnabled()) continue;
            // Counted before the draw or hit test, so a graphic has the same number whether or not
            // it is drawn or hit.
            ++depth;
            if (list) {
                if (alpha > 0 && showMaskGraphic) graphic.Populate(*list, world, alpha, mesh);
            } else if (blocks && graphic.raycastTarget() && (!clipped || clip.Contains(point)) &&
                       graphic.Raycast(point, world) && !(ignoreReversed && FacesAway(g))) {
                RaycastResult hit;
                hit.gameObject = &g;
                hit.graphic = const_cast<Graphic*>(&graphic);
                hit.screenPosition = point;
                hit.sortingLayer = layer;
                hit.sortingOrder = order;
                hit.depth = depth;
                hits->push_back(std::move(hit));
            }
        }

        // Comes after the object's own graphics, so a mask clips only what is below it.
        if (masks) {
            Rect bounds = CanvasMath::WorldBounds(world, g.transform().rect());
            // Nested masks narrow the area for hit tests: x from 0 to 10 inside x from 5 to 20
            // leaves 5 to 10.
            clip = clipped ? clip.Intersect(bounds) : bounds;
            clipped = true;
            if (list) list->PushClip(bounds);
        }
        auto& children = g.children();
        for (size_t i = 0; i < children.size(); ++i)
            Visit(*children[i], world, alpha, blocks, clipped, clip, false);
        // Must match the PushClip above, or the clip would stay on for the siblings that follow.
        if (masks && list) list->PopClip();
    }

    // A canvas that sorts on its own starts from what the objects above it pass down:
    // their placement and their groups, but not their masks.
    void WalkCanvas(Canvas& canvas) {
        GameObject& g = canvas.gameObject();
        const Canvas& sorting = canvas.sortingCanvas();
        layer = sorting.sortingLayerIndex();
        order = sorting.sortingOrder();
        auto* raycaster = g.GetComponent<GraphicRaycaster>();
        ignoreReversed = !raycaster || raycaster->ignoreReversedGraphics();

        std::vector<const GameObject*> above;
        for (GameObject* p = g.parent(); p; p = p->parent()) above.push_back(p);
        float alpha = 1;
        bool blocks = true;
        // The list runs from the parent upwards, so it is read backwards: the outermost group must
        // come first for ignoreParentGroups to drop the right ones.
        for (auto it = above.rbegin(); it != above.rend(); ++it) ApplyGroups(**it, alpha, blocks);
        Matrix4x4 parentWorld =
            g.parent() ? g.parent()->transform().localToWorldMatrix() : Matrix4x4::identity();
        Visit(g, parentWorld, alpha, blocks, false, Rect{}, true);
    }
};

// Where an object sits in the hierarchy of the loaded scenes: scene, then sibling
// indices from the root down. Earlier paths draw first.
std::vector<int> HierarchyPath(const GameObject& g, const std::vector<Scene*>& scenes) {
    // The third child of the second root in the first scene gets 0, 1, 2. Its parent gets 0, 1,
    // which compares as smaller and so draws first.
    std::vector<int> path;
    const GameObject* top = &g;
    for (const GameObject* p = &g; p; p = p->parent()) {
        path.push_back(p->siblingIndex());
        top = p;
    }
    // A scene that is not in the list gets the index past the end and sorts after the loaded ones.
    auto it = std::find(scenes.begin(), scenes.end(), top->scene());
    path.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

bool UnderDisabledCanvas(const GameObject& g) {
    // Starts at the parent; the canvas's own enabled state is tested by the caller.
    for (GameObject* p = g.parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && !c->enabled()) return true;
    return false;
}

// 0 for a root object, 1 for its children.
int Depth(const GameObject& g) {
    int d = 0;
    for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
    return d;
}

} // namespace

UISystem& UISystem::Instance() {
    return Runtime::Current().Service<UISystem>();
}

void UISystem::RegisterCanvas(Canvas& canvas) {
    for (auto& c : m_canvases)
        if (c.Get() == &canvas) return;
    m_canvases.emplace_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
    // Dead references are dropped along with the canvas.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UISystem::RegisterLayout(Component& controller) {
    for (auto& c : m_layouts)
        if (c.Get() == &controller) return;
    m_layouts.emplace_back(&controller);
}

void UISystem::UnregisterLayout(Component& controller) {
    std::erase_if(m_layouts, [&](const Ref<Component>& c) { return !c || c.Get() == &controller; });
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    // Leaves only live references, so the loop below can use Get without a null test.
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    auto scenes = Runtime::Current().scenes().LoadedScenes();
    struct Entry {
        Canvas* canvas;
        int layer, order;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (auto& ref : m_canvases) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled() || !c->sortsOnItsOwn() || UnderDisabledCanvas(c->gameObject())) continue;
        // Done before any canvas is walked, because the walk reads the transforms.
        if (c->isRootCanvas()) c->DriveRootTransform();
        entries.push_back(
            {c, c->sortingLayerIndex(), c->sortingOrder(), HierarchyPath(c->gameObject(), scenes)});
    }
    // Layer decides first, then order, and the hierarchy only breaks ties.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void UISystem::BuildDrawList(DrawList& list) {
    // Comes first so that the walk reads finished positions and sizes.
    UpdateLayout();
    Walker walker;
    walker.list = &list;
    for (Canvas* c : SortedCanvases()) walker.WalkCanvas(*c);
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 canvasPoint) {
    std::vector<RaycastResult> hits;
    Walker walker;
    walker.hits = &hits;
    walker.point = canvasPoint;
    for (Canvas* c : SortedCanvases()) walker.WalkCanvas(*c);
    // The walk meets the back first; reversed, the frontmost hit leads.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void UISystem::UpdateLayout() {
    std::erase_if(m_layouts, [](const Ref<Component>& c) { return !c; });
    struct Entry {
        Ref<Component> component;
        int depth;
        bool self;
    };
    // A copy of the references: a controller may register, remove or destroy others while it runs,
    // and the checks in the loops below skip those that are gone.
    std::vector<Entry> entries;
    for (auto& ref : m_layouts) {
        Component* c = ref.Get();
        if (!c->isActiveAndEnabled() || !dynamic_cast<ILayoutController*>(c)) continue;
        entries.push_back({ref, Depth(c->gameObject()), dynamic_cast<ILayoutSelfController*>(c) != nullptr});
    }
    // Parents come before children, so a child is laid out in a parent that already has its size.
    // At equal depth, controllers that size themselves go first, and the rest keep their order of
    // registration.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.self && !b.self;
    });
    for (auto& e : entries)
        if (Component* c = e.component.Get(); c && c->isActiveAndEnabled())
            dynamic_cast<ILayoutController*>(c)->SetLayoutHorizontal();
    // A second pass over the whole list, so every width is settled before the first height is
    // worked out.
    for (auto& e : entries)
        if (Component* c = e.component.Get(); c && c->isActiveAndEnabled())
            dynamic_cast<ILayoutController*>(c)->SetLayoutVertical();
}

void UISystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) UpdateLayout();
}

} // namespace Engine

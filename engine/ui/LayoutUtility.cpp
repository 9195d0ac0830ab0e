/*
 * Answers size queries by polling the layout elements on an object, and runs the layout
 * controllers of a subtree in order. The size getters share one selection rule and differ in the
 * value they ask for. A rebuild first gathers the active controllers with a sort key, then makes a
 * horizontal pass over the whole list before a vertical one.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutElementInterface.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

template <class F>
float Property(const RectTransform& rect, F&& get, float fallback) {
    float result = fallback;
    // Starts below ordinary priorities so the first usable element wins over the fallback.
    int best = -1 << 30;
    for (auto& c : rect.gameObject().components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled()) continue;
        float v = get(*e);
        // A negative value means the element has no say, so a lower priority can still answer.
        // With 50 and 80 at priority 1 and 200 at priority 0, the result is 80.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            result = v;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}

void Collect(GameObject& g, int depth, std::vector<std::pair<int, ILayoutController*>>& out) {
    // An inactive object prunes its whole branch.
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components())
        if (auto* ctl = dynamic_cast<ILayoutController*>(c.get()); ctl && c->isActiveAndEnabled())
            out.push_back({depth * 2 + (dynamic_cast<ILayoutSelfController*>(ctl) ? 0 : 1), ctl});
    for (auto& ch : g.children()) Collect(*ch, depth + 1, out);
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = axis == 0 ? Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : Property(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto* e : rect.gameObject().GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout()) return true;
    return false;
}

void LayoutUtility::ForceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<std::pair<int, ILayoutController*>> controllers;
    Collect(rect.gameObject(), 0, controllers);
    // Keys run 0 for the root's self controllers, 1 for its others, then 2 and 3 for its children,
    // so an object settles its own size before placing children. The stable sort keeps gathering
    // order among equal keys.
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, c] : controllers) c->SetLayoutHorizontal();
    for (auto& [order, c] : controllers) c->SetLayoutVertical();
}

} // namespace Engine

/*
 * Draws immediate-mode labels with ordinary Text objects that are reused between frames. Label
 * takes the next free object from the service and overwrites its place and content; the
 * end-of-frame phase hides those not asked for and starts the count again. Labels are matched by
 * call order, not by text, so each call must set everything that can vary.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Engine {

namespace {

// The overlay canvas and its reusable labels, kept for the life of the runtime.
class ImmediateGuiService : public RuntimeService {
public:
    Text& Next() {
        // With a new root the old labels no longer count, so the list and the index start afresh
        // together.
        if (!m_root) {
            GameObject& root = GameObject::Create("[ImmediateGui]");
            root.DontDestroyOnLoad();
            Canvas& canvas = root.AddComponent<Canvas>();
            canvas.SetSortingLayerName("PopUp");
            canvas.SetSortingOrder(32767);
            m_root = &root;
            m_labels.clear();
            m_used = 0;
        }
        // A slot is filled when the list is too short or when its label has been destroyed; in the
        // second case the replacement keeps the same index.
        if (m_used == m_labels.size() || !m_labels[m_used]) {
            GameObject& g = GameObject::Create("Label", m_root.Get());
            Text& text = g.AddComponent<Text>();
            text.SetRaycastTarget(false);
            text.SetAlignment(TextAnchor::UpperLeft);
            text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
            text.SetVerticalOverflow(VerticalWrapMode::Overflow);
            if (m_used == m_labels.size())
                m_labels.emplace_back(&text);
            else
                m_labels[m_used] = &text;
        }
        Text& label = *m_labels[m_used++];
        // The label may have been hidden at the end of an earlier frame.
        label.gameObject().SetActive(true);
        return label;
    }
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::EndOfFrame) return;
        // After three labels in one frame and one in the next, slots 1 and 2 are hidden but stay
        // in the list for reuse.
        for (size_t i = m_used; i < m_labels.size(); ++i)
            if (m_labels[i]) m_labels[i]->gameObject().SetActive(false);
        m_used = 0;
    }
    int Visible() const {
        int n = 0;
        for (auto& l : m_labels)
            if (l && l->gameObject().activeInHierarchy()) ++n;
        return n;
    }

private:
    Ref<GameObject> m_root;
    std::vector<Ref<Text>> m_labels;
    size_t m_used = 0; // labels asked for in this frame
};

} // namespace

void ImmediateGui::Label(Rect screenRect, const std::string& text, int fontSize, Color color) {
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return;
    Text& label = rt->Service<ImmediateGuiService>().Next();
    RectTransform& t = label.transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({screenRect.width, screenRect.height});
    // Converts the rectangle's centre from top-left, y down, to an offset from the canvas centre,
    // y up. A 100 by 20 rectangle at (0, 0) lands 50 right of the left edge and 10 below the top.
    t.SetAnchoredPosition({screenRect.x + screenRect.width / 2 - Canvas::kReferenceWidth / 2,
                           Canvas::kReferenceHeight / 2 - screenRect.y - screenRect.height / 2});
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
}

int ImmediateGui::VisibleLabels() {
    Runtime* rt = Runtime::TryCurrent();
    // Returns 0 when there is no runtime or no service to count in.
    auto* service = rt ? rt->FindService<ImmediateGuiService>() : nullptr;
    return service ? service->Visible() : 0;
}

} // namespace Engine

#pragma once
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <set>
#include <vector>

namespace Engine {

// Turns pointer samples into UI events at the start of every frame (the Input phase).
// A sample ray-casts the top-most target under the pointer across all canvases; press,
// release, click, drag and hover events go to the nearest handler up the tree from the
// hit object (see EventHandlers.h). Release and click go to the object that took the
// press, and a click only when the release is over that same object. A drag starts once
// the pointer has moved pixelDragThreshold canvas units from the press; when the drag
// handler is not the press handler, the press ends there (an up and no click). With
// multi-touch off only the first finger counts.
class EventSystem : public RuntimeService {
public:
    // The current runtime's, or null when none was made yet.
    static EventSystem* current();
    // The current runtime's, made on first use.
    static EventSystem& Instance();

    // Takes the queued samples and dispatches them.
    void Process();
    void ProcessSample(const PointerSample& sample);

    // Every ray-cast target under a canvas point, the top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer's last known position is over any ray-cast target.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    float pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(float units) { m_DragThreshold = units; }
    // While off, samples are taken and dropped.
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value) { m_Enabled = value; }

    // The state of a pointer that has been seen, or null.
    const PointerEventData* pointerData(int pointerId) const;

    void OnPhase(FramePhase phase) override;

private:
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    bool Accepts(const PointerSample& sample);

    std::map<int, PointerEventData> m_Pointers;
    std::set<int> m_Down; // pointers pressed now
    float m_DragThreshold = 10;
    bool m_Enabled = true;
    int m_Primary = -1; // the finger that counts while multi-touch is off
};

} // namespace Engine

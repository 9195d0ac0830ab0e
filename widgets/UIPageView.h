#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace NoxUtils {

class UIPageHandle;

// A horizontal scroll view of equal pages that snaps to a page after a drag (a short flick
// turns one page) and glides to a page asked for, with an optional row of page dots. It sits
// on the scroll view's object.
class UIPageView : public Engine::Behaviour,
                   public Engine::IBeginDragHandler,
                   public Engine::IEndDragHandler {
public:
    std::function<void(int)> OnPageChanged;
    Engine::Ref<Engine::RectTransform> content; // holds the pages
    float smooting = 4;                         // the glide ends 1 / smooting s after it starts
    float sensitivity = 0.15f;                  // share of a page a flick must cover
    bool manualInit = false;                    // wait for InitPage instead of starting at page 0
    Engine::Ref<Engine::GameObject> cellTemplate;
    int cellTemplateFillCount = 0; // the number of pages
    Engine::Ref<UIPageHandle> mPageHandle;

    void Start() override;
    void Update() override;
    // Every frame while it glides to a page.
    double NextChangeIn() const override { return isDrag || stopMove || !rect ? kNever : 0; }
    void OnCloned(const Engine::CloneMap& map) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // Makes `pageMax` pages (when not 0), lays them out and shows `page`.
    void InitPage(int page, int pageMax);
    void FillCell();
    void InitPageHandle(int n);
    void PageTo(int index) { PageTo(index, false); }
    void PageTo(int index, bool noEffect);
    void OnPageValueChange(int index) { PageTo(index); }

    int page() const { return currentPageIndex < 0 ? 0 : currentPageIndex; }
    const std::vector<float>& pagePositions() const { return posList; }
    bool moving() const { return !stopMove; }

private:
    Engine::Coroutine PageToWhenReady(int index, bool noEffect);
    void SetCurrentPage(int index);
    void MoveTo(int index);
    Engine::RectTransform& View() const;

    Engine::Ref<Engine::ScrollRect> rect;
    float targethorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0;
    bool _isInitFinished = false;
    float startDragHorizontal = 0;
    int m_tabToken = 0;
};

} // namespace NoxUtils

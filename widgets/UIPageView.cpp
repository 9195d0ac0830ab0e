/*
 * Turns a scroll view into snapping pages by working in the scroll rect's normalized position, 0
 * at the first page and 1 at the last. InitPage prepares everything: it sizes the content, fills
 * it with pages, computes posList and connects the dots; Start calls it unless manualInit is set.
 * Drags and PageTo then pick an entry of posList, and Update moves the view there while isDrag and
 * stopMove are both false. currentPageIndex is the page chosen, set before the glide arrives.
 */
#include "widgets/UIPageView.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/UIPageHandle.h"

namespace NoxUtils {

void UIPageView::Start() {
    if (!manualInit) InitPage(0, 0);
}

void UIPageView::OnCloned(const Engine::CloneMap& map) {
    content.Remap(map);
    cellTemplate.Remap(map);
    mPageHandle.Remap(map);
    // What InitPage works out is dropped, so the copy has to run it itself. The index -1 makes its
    // first page count as a change, even page 0.
    rect = nullptr;
    posList.clear();
    _isInitFinished = false;
    currentPageIndex = -1;
    stopMove = true;
    m_tabToken = 0;
}

Engine::RectTransform& UIPageView::View() const {
    if (rect && rect->viewport()) return *rect->viewport();
    return transform();
}

void UIPageView::InitPage(int startPage, int pageMax) {
    if (pageMax != 0) cellTemplateFillCount = pageMax;
    // Set before View() is called, which finds the viewport through it.
    rect = GetComponent<Engine::ScrollRect>();
    const int n = std::max(cellTemplateFillCount, 0);
    const Engine::Vector2 view = View().rect().size();
    // Sized before the pages are placed, so that pages anchored anywhere in it land alike.
    if (content) content->SetSizeDelta({view.x * static_cast<float>(n), view.y});
    FillCell();
    const float contentWidth = view.x * static_cast<float>(n);
    posList.clear();
    for (int i = 0; i < n; ++i) {
        // Position 1 lies n - 1 views along, so 5 pages sit at 0, 0.25, 0.5, 0.75 and 1. A single
        // page has no span, and 0.1 avoids dividing 0 by 0.
        const float span = contentWidth - view.x;
        posList.push_back(view.x * static_cast<float>(i) / (span != 0 ? span : 0.1f));
    }
    InitPageHandle(n);
    // noEffect skips the wait on _isInitFinished, which is still false in a first call.
    PageTo(startPage, true);
    _isInitFinished = true;
}

void UIPageView::FillCell() {
    if (!content) {
        spdlog::warn("page view '{}' has no content for its pages", gameObject().name());
        return;
    }
    Engine::GameObject& holder = content->gameObject();
    const int n = std::max(cellTemplateFillCount, 0);
    const int have = static_cast<int>(holder.childCount());
    if (have < n) {
        if (!cellTemplate) {
            spdlog::warn("page view '{}' has {} pages and no template for the other {}", gameObject().name(),
                         have, n - have);
        } else {
            for (int i = have; i < n; ++i) {
                Engine::GameObject& page = Engine::Instantiate(*cellTemplate, &holder);
                page.transform().SetLocalScale(cellTemplate->transform().localScale());
                page.transform().SetLocalPosition(cellTemplate->transform().localPosition());
                page.SetActive(true);
            }
        }
    } else {
        // From the end, so that removing a child leaves the lower indices as they were.
        for (int i = have - 1; i >= n; --i) Engine::Destroy(holder.child(i));
    }
    const float w = View().rect().width;
    for (const auto& page : holder.children()) {
        Engine::Vector3 p = page->transform().localPosition();
        // At a width of 100 the pages go to x = 50, 150 and 250.
        page->transform().SetLocalPosition({w * (static_cast<float>(page->siblingIndex()) + 0.5f), p.y, p.z});
    }
}

void UIPageView::InitPageHandle(int n) {
    if (!mPageHandle) return;
    mPageHandle->Init(0, n);
    // A repeated InitPage replaces the listener; a second one would start PageTo twice for one tab
    // change.
    if (m_tabToken) mPageHandle->onTabChange.Remove(m_tabToken);
    Engine::Ref<UIPageView> self = this;
    m_tabToken = mPageHandle->onTabChange.Add([self](int index) {
        if (self) self->OnPageValueChange(index);
    });
}

void UIPageView::PageTo(int index, bool noEffect) {
    StartCoroutine(PageToWhenReady(index, noEffect));
}

Engine::Coroutine UIPageView::PageToWhenReady(int index, bool noEffect) {
    if (!_isInitFinished && !noEffect) co_await Engine::WaitUntil{[this] { return _isInitFinished; }};
    const int n = static_cast<int>(posList.size());
    // Checked after the wait, because posList may be empty before InitPage has run.
    if (index < 0 || index >= n) co_return;
    if (noEffect) {
        if (rect) rect->SetHorizontalNormalizedPosition(posList[index]);
        targethorizontal = posList[index];
        stopMove = true;
    } else {
        targethorizontal = posList[index];
        // The request takes over from a drag still held, since Update stands still while isDrag is
        // set.
        isDrag = false;
        startTime = 0;
        stopMove = false;
    }
    SetCurrentPage(index);
    if (mPageHandle) mPageHandle->ToggleTab(index);
}

void UIPageView::SetCurrentPage(int index) {
    if (index == currentPageIndex) return;
    // Stored first, so page() is already right inside the callback.
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void UIPageView::Update() {
    if (isDrag || stopMove || !rect) return;
    startTime += Engine::Time::deltaTime();
    const float t = startTime * smooting;
    // Each step starts from where the view is now: with smooting 4, t is 0.4 after 0.1 s and
    // covers 40% of the distance left. At 0.25 s t reaches 1 and the glide ends.
    rect->SetHorizontalNormalizedPosition(
        Engine::Mathf::Lerp(rect->horizontalNormalizedPosition(), targethorizontal, t));
    if (t >= 1) stopMove = true;
}

void UIPageView::OnBeginDrag(Engine::PointerEventData&) {
    if (!_isInitFinished || !rect) return;
    isDrag = true;
    startDragHorizontal = rect->horizontalNormalizedPosition();
}

void UIPageView::OnEndDrag(Engine::PointerEventData&) {
    if (!_isInitFinished || !rect) return;
    isDrag = false;
    const int n = static_cast<int>(posList.size());
    if (n == 0) return; // no pages to snap to
    const float p = rect->horizontalNormalizedPosition();
    const float pc = Engine::Mathf::Clamp01(p);
    const float d = std::fabs(p - startDragHorizontal);
    const float pageLength = 1.f / static_cast<float>(n);
    int bias = 0;
    // With 4 pages pageLength is 0.25, so at sensitivity 0.15 a move between 0.0375 and 0.125 is a
    // flick: from page 1 at 0.333 to 0.40, page 1 is still nearest and the bias picks page 2. A
    // longer move goes by the nearest page alone.
    if (d / pageLength > sensitivity && d < 0.5f * pageLength) bias = p > startDragHorizontal ? 1 : -1;
    int nearest = 0;
    for (int i = 1; i < n; ++i)
        if (std::fabs(posList[i] - pc) < std::fabs(posList[nearest] - pc)) nearest = i;
    // A flick past the first or last page stays on it.
    const int target = Engine::Mathf::Clamp(nearest + bias, 0, n - 1);
    SetCurrentPage(target);
    if (mPageHandle) mPageHandle->ToggleTab(target);
    MoveTo(target);
}

void UIPageView::MoveTo(int index) {
    targethorizontal = posList[index];
    startTime = 0;
    stopMove = false;
}

} // namespace NoxUtils

/*
 * Shows a long list with row objects only for entries in or near the view. UpdateListView computes
 * where each entry starts, finds the visible span, recycles rows outside it and asks the provider
 * for missing ones. Sizes begin as estimates and are replaced as rows are measured, which can
 * shift the starts, so the pass repeats up to a limit. InitListView must succeed before any layout
 * happens; later, scroll events and LateUpdate run a pass when one is due. Distances are measured
 * from the content's leading edge, top or left.
 */
#include "engine/listview/ListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasMath.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {

// Measuring a row may change the lengths and so what is in view; a few rounds settle it.
constexpr int kMaxLayoutRounds = 8;
constexpr float kFallbackItemSize = 100;

} // namespace

// Leaves out the provider, the sizes, the subscription and m_Inited, so a copy needs its own
// InitListView. The row references still point at the original's rows until OnCloned sorts them
// out.
ListView::ListView(const ListView& other)
    : Behaviour(other), m_Orientation(other.m_Orientation), m_ItemSpacing(other.m_ItemSpacing),
      m_PaddingLeading(other.m_PaddingLeading), m_PaddingTrailing(other.m_PaddingTrailing),
      m_FixedItemSize(other.m_FixedItemSize), m_VisibleMargin(other.m_VisibleMargin),
      m_ItemTemplates(other.m_ItemTemplates), m_ScrollRect(other.m_ScrollRect), m_Shown(other.m_Shown),
      m_Pools(other.m_Pools) {}

const std::string& ListView::itemTemplateName() const {
    // Static because the function returns a reference, which must stay valid when there are no
    // templates.
    static const std::string none;
    return m_ItemTemplates.empty() ? none : m_ItemTemplates.front();
}

ScrollRect* ListView::scrollRect() const {
    if (ScrollRect* s = m_ScrollRect.Get()) return s;
    return GetComponent<ScrollRect>();
}

void ListView::SetScrollRect(ScrollRect* scroll) {
    m_ScrollRect = scroll;
    // Before InitListView the reference is only stored, since InitListView subscribes itself.
    if (m_Inited) Subscribe();
}

RectTransform* ListView::Content() const {
    ScrollRect* s = scrollRect();
    return s ? s->content() : nullptr;
}

// Falls back from the viewport to the scroll rect's own area, then to this object's transform.
RectTransform& ListView::ViewRect() const {
    ScrollRect* s = scrollRect();
    if (s && s->viewport()) return *s->viewport();
    return s ? s->transform() : transform();
}

// --- the list

void ListView::InitListView(int itemCount, ItemProvider onGetItemByIndex) {
    // Checked before anything changes, so a failed call leaves an earlier list as it was.
    // PrepareContent below also relies on the content being there.
    if (!Content()) {
        spdlog::error("list view '{}' has no scroll rect with a content", gameObject().name());
        return;
    }
    RecycleAll(); // the rows of an earlier list, or those a copy brought along
    m_Provider = std::move(onGetItemByIndex);
    m_ItemCount = std::max(0, itemCount);
    // A size of 0 means not measured yet; SizeOf then uses an estimate.
    m_Sizes.assign(m_ItemCount, 0);
    m_StartsDirty = true;
    m_Inited = true;
    PrepareContent();
    Subscribe();
    ScrollBy(-VisibleSpan().from); // the first entry at the view's leading edge
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    UpdateListView();
}

// Meant to be called by the provider. Hands out the row that was recycled last for this template,
// or builds a new one when the pool has none left. The row gets its entry index and position
// later, in Show.
ListViewItem* ListView::NewListViewItem(const std::string& templateName) {
    auto& pool = m_Pools[templateName];
    while (!pool.empty()) {
        Ref<ListViewItem> resting = pool.back();
        pool.pop_back();
        if (!resting) continue; // destroyed while it rested
        resting->gameObject().SetActive(true);
        return resting.Get();
    }
    RectTransform* content = Content();
    GameObject* row = Instantiate(templateName, content ? &content->gameObject() : &gameObject());
    if (!row) return nullptr; // Instantiate has said which template is missing
    ListViewItem* item = row->GetComponent<ListViewItem>();
    if (!item) item = &row->AddComponent<ListViewItem>();
    // Recycle uses this name to find the pool the row goes back to.
    item->m_TemplateName = templateName;
    item->m_ListView = this;
    return item;
}

void ListView::RefreshItemByItemIndex(int index) {
    ListViewItem* item = GetShownItemByItemIndex(index);
    if (!item) return;
    m_Shown.erase(std::remove_if(m_Shown.begin(), m_Shown.end(), [item](auto& r) { return r.Get() == item; }),
                  m_Shown.end());
    // Recycled before Show asks the provider, so the same row can come straight out of the pool
    // again. The entry is provided anew even though its index has not changed.
    Recycle(*item);
    Show(index);
    UpdateListView();
}

void ListView::RefreshAllShownItem() {
    std::vector<int> indices;
    // Collected first, because recycling sets each row's index to -1.
    for (ListViewItem* item : ShownItems()) indices.push_back(item->m_ItemIndex);
    RecycleAll();
    for (int index : indices) Show(index);
    UpdateListView();
}

void ListView::SetListItemCount(int itemCount, bool resetPos) {
    m_ItemCount = std::max(0, itemCount);
    // Entries that remain keep their measured sizes; added ones start at 0, not measured.
    m_Sizes.resize(m_ItemCount, 0);
    m_StartsDirty = true;
    if (!m_Inited) return;
    RecycleAll();
    Span view = VisibleSpan();
    // The largest scroll distance that still fills the view: a content of 1000 in a view of 300
    // gives 700. A view standing at 850 is then moved back by 150. A list shorter than the view
    // gives 0.
    float furthest = std::max(0.f, ContentLength() - (view.to - view.from));
    if (resetPos)
        ScrollBy(-view.from);
    else if (view.from > furthest)
        ScrollBy(furthest - view.from); // the list got shorter than where it stood
    if (resetPos || view.from > furthest)
        if (ScrollRect* s = scrollRect()) s->StopMovement();
    UpdateListView();
}

// Scrolls so that the entry starts `offset` behind the view's leading edge: a start of 115 with an
// offset of 15 puts the view at 100. The index is clamped to the list and the target to the
// scrollable range, so the last entries may end up further down the view.
void ListView::MovePanelToItemIndex(int index, float offset) {
    if (!m_Inited || m_ItemCount == 0 || !Content()) return;
    index = std::clamp(index, 0, m_ItemCount - 1);
    // Rows shown on the way are measured, which may move the target; a few rounds settle it.
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        Span view = VisibleSpan();
        float furthest = std::max(0.f, ContentLength() - (view.to - view.from));
        float target = std::clamp(ItemStart(index) - offset, 0.f, furthest);
        // Not tested in the first round, so at least one layout pass runs even when the view
        // already stands at the target.
        if (round > 0 && Mathf::Approximately(target, view.from)) break;
        ScrollBy(target - view.from);
        UpdateListView();
    }
    if (ScrollRect* s = scrollRect()) s->StopMovement();
}

// Counts live references only; a row destroyed from outside stays in m_Shown as an empty one until
// a pass removes it.
int ListView::ShownItemCount() const {
    return static_cast<int>(std::count_if(m_Shown.begin(), m_Shown.end(), [](auto& r) { return r.Get(); }));
}

ListViewItem* ListView::GetShownItemByItemIndex(int index) const {
    for (auto& r : m_Shown)
        if (ListViewItem* item = r.Get(); item && item->m_ItemIndex == index) return item;
    return nullptr;
}

std::vector<ListViewItem*> ListView::ShownItems() const {
    std::vector<ListViewItem*> out;
    for (auto& r : m_Shown)
        if (ListViewItem* item = r.Get()) out.push_back(item);
    return out;
}

float ListView::ItemStart(int index) {
    RecomputeStarts();
    if (m_Starts.empty()) return m_PaddingLeading;
    return m_Starts[std::clamp(index, 0, static_cast<int>(m_Starts.size()) - 1)];
}

float ListView::ContentLength() {
    RecomputeStarts();
    // RecomputeStarts leaves at least one element in m_Starts, so back() is valid even for an
    // empty list.
    return m_Starts.back() + m_PaddingTrailing;
}

// --- layout

void ListView::PrepareContent() {
    RectTransform* content = Content();
    Vector2 min = content->anchorMin(), max = content->anchorMax(), pivot = content->pivot();
    if (m_Orientation == Orientation::Vertical) {
        min.y = max.y = pivot.y = 1;
    } else {
        min.x = max.x = pivot.x = 0;
    }
    content->SetAnchors(min, max);
    content->SetPivot(pivot);
}

// Picks the best size known: the fixed one, the entry's own measurement, the first row length ever
// measured, then the fallback. If the first row measures 60, entries not yet measured count as 60
// instead of 100.
float ListView::SizeOf(int index) const {
    if (m_FixedItemSize > 0) return m_FixedItemSize;
    float measured = m_Sizes[index];
    if (measured > 0) return measured;
    return m_DefaultSize > 0 ? m_DefaultSize : kFallbackItemSize;
}

// Fills m_Starts with one element per entry plus the end of the last. With leading padding 10,
// spacing 5 and three entries of 100 it holds 10, 115, 220 and 320; no spacing follows the last
// entry.
void ListView::RecomputeStarts() {
    if (!m_StartsDirty && m_Starts.size() == static_cast<size_t>(m_ItemCount) + 1) return;
    m_Starts.resize(static_cast<size_t>(m_ItemCount) + 1);
    float at = m_PaddingLeading;
    for (int i = 0; i < m_ItemCount; ++i) {
        m_Starts[i] = at;
        at += SizeOf(i) + (i + 1 < m_ItemCount ? m_ItemSpacing : 0);
    }
    m_Starts[m_ItemCount] = at;
    // Cleared before the content is resized, because ContentLength calls back into this function
    // and would otherwise recurse without end.
    m_StartsDirty = false;
    if (RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(m_Orientation == Orientation::Horizontal, ContentLength());
}

// The part of the content the view covers, found by taking two opposite corners of the view
// through world space into the content's space. In a vertical list y points up, so with the
// content's top at 0, corners at -100 and -300 give the span 100 to 300. The content must exist.
ListView::Span ListView::VisibleSpan() const {
    RectTransform* content = Content();
    RectTransform& view = ViewRect();
    Rect vr = view.rect();
    Matrix4x4 viewWorld = view.localToWorldMatrix(), contentWorld = content->localToWorldMatrix();
    Vector2 a, b;
    Vector3 wa = viewWorld.MultiplyPoint({vr.xMin(), vr.yMin(), 0});
    Vector3 wb = viewWorld.MultiplyPoint({vr.xMax(), vr.yMax(), 0});
    if (!CanvasMath::InversePoint(contentWorld, wa, a) || !CanvasMath::InversePoint(contentWorld, wb, b))
        return {0, 0}; // the content is flattened: nothing is in view
    Rect cr = content->rect();
    if (m_Orientation == Orientation::Vertical)
        return {cr.yMax() - std::max(a.y, b.y), cr.yMax() - std::min(a.y, b.y)};
    return {std::min(a.x, b.x) - cr.xMin(), std::max(a.x, b.x) - cr.xMin()};
}

// Moves the content against the scroll direction: up in a vertical list, left in a horizontal one.
// The distance is in the content's own units and the position in its parent's, hence the scale: 50
// at scale 2 moves it by 100.
void ListView::ScrollBy(float distance) {
    RectTransform* content = Content();
    if (!content || distance == 0) return;
    Vector2 position = content->anchoredPosition();
    Vector3 scale = content->localScale();
    if (m_Orientation == Orientation::Vertical)
        position.y += distance * scale.y;
    else
        position.x -= distance * scale.x;
    content->SetAnchoredPosition(position);
}

// Places the row's leading edge at the entry's start, whatever its pivot. A vertical row of height
// 100 with start 115 and pivot 0.5 goes to y = -165, which puts its top at -115. m_Starts must be
// up to date.
float ListView::MeasureAndPlace(ListViewItem& item, int index) {
    RectTransform& t = item.transform();
    Vector2 min = t.anchorMin(), max = t.anchorMax();
    bool vertical = m_Orientation == Orientation::Vertical;
    if (vertical)
        min.y = max.y = 1;
    else
        min.x = max.x = 0;
    t.SetAnchors(min, max);
    Vector2 size = t.size();
    float length = vertical ? size.y : size.x;
    float start = m_Starts[index];
    Vector2 position = t.anchoredPosition();
    if (vertical)
        position.y = -start - (1 - t.pivot().y) * size.y;
    else
        position.x = start + t.pivot().x * size.x;
    t.SetAnchoredPosition(position);
    return m_FixedItemSize > 0 ? m_FixedItemSize : length;
}

// Asks the provider for a row and puts it at entry `index`. Returns false, leaving the entry
// without a row, when the index is out of range, the provider gives none or the row is already in
// use.
bool ListView::Show(int index) {
    if (!m_Provider || index < 0 || index >= m_ItemCount) return false;
    Ref<ListView> self(this);
    ListViewItem* item = m_Provider(*this, index);
    if (!self || !item) return false;
    // Recycled and new rows do not match here; only a row still shown for some entry does. Taking
    // it would put one object into m_Shown twice.
    if (item->m_ItemIndex >= 0 && GetShownItemByItemIndex(item->m_ItemIndex) == item) {
        spdlog::warn("list view '{}': the row given for entry {} already shows entry {}", gameObject().name(),
                     index, item->m_ItemIndex);
        return false;
    }
    item->m_ItemIndex = index;
    item->m_ListView = this;
    RectTransform* content = Content();
    GameObject& row = item->gameObject();
    if (content && row.parent() != &content->gameObject()) row.SetParent(&content->gameObject(), false);
    if (!row.activeSelf()) row.SetActive(true);
    // Keeps m_Shown sorted by entry index, whatever order the entries are shown in.
    auto at = std::find_if(m_Shown.begin(), m_Shown.end(),
                           [index](auto& r) { return r.Get() && r->m_ItemIndex > index; });
    m_Shown.insert(at, Ref<ListViewItem>(item));

    RecomputeStarts();
    float length = MeasureAndPlace(*item, index);
    if (m_FixedItemSize <= 0 && length > 0 && length != m_Sizes[index]) {
        // Read before the measurement is stored, since SizeOf would return the new length
        // afterwards. The starts need recomputing only if the length differs from what they were
        // built with.
        float counted = SizeOf(index);
        m_Sizes[index] = length;
        if (m_DefaultSize <= 0) {
            m_DefaultSize = length; // what the entries not yet shown count with from now on
            m_StartsDirty = m_LengthsChanged = true;
        }
        if (!Mathf::Approximately(counted, length)) m_StartsDirty = m_LengthsChanged = true;
    }
    return true;
}

void ListView::PlaceShown() {
    RecomputeStarts();
    for (auto& r : m_Shown)
        if (ListViewItem* item = r.Get()) MeasureAndPlace(*item, item->m_ItemIndex);
}

// Takes a row out of use. The caller must already have removed it from m_Shown; index -1 marks it
// as free for Show.
void ListView::Recycle(ListViewItem& item) {
    item.m_ItemIndex = -1;
    if (item.m_TemplateName.empty()) { // not made by NewListViewItem: there is no pool to keep it
        Destroy(&item.gameObject());
        return;
    }
    item.gameObject().SetActive(false);
    m_Pools[item.m_TemplateName].emplace_back(&item);
}

void ListView::RecycleAll() {
    // Last first, so that the pools hand the rows back in the same order.
    auto shown = std::move(m_Shown);
    m_Shown.clear();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (ListViewItem* item = it->Get()) Recycle(*item);
}

void ListView::UpdateListView() {
    RectTransform* content = Content();
    if (!m_Inited || !content) return;
    // The provider or a scroll event can call back in here during a pass. The inner call only asks
    // for another round, so it does not change m_Shown under the loops below.
    if (m_Updating > 0) {
        m_Again = true;
        return;
    }
    ++m_Updating;
    for (int round = 0; round < kMaxLayoutRounds; ++round) {
        m_Again = false;
        m_LengthsChanged = false;
        RecomputeStarts();
        Span view = VisibleSpan();
        float from = view.from - m_VisibleMargin, to = view.to + m_VisibleMargin;
        // Entries [first, last] overlap the span.
        int first = 0, last = -1;
        if (m_ItemCount > 0) {
            auto begin = m_Starts.begin(), end = m_Starts.begin() + m_ItemCount;
            // Finds the last entry starting at or before `from`, then skips it if it ends there.
            // With starts 10, 115, 220, sizes of 100 and a span of 112 to 230, entry 0 ends at 110
            // and is skipped, so first is 1 and last is 2. An empty list keeps last at -1, which
            // recycles every row and shows none.
            first = std::max(0, static_cast<int>(std::upper_bound(begin, end, from) - begin) - 1);
            if (m_Starts[first] + SizeOf(first) <= from) ++first;
            last = static_cast<int>(std::lower_bound(begin, end, to) - begin) - 1;
        }
        // Runs backwards so that erasing does not shift rows still to be visited. Rows are
        // recycled before new ones are requested, so one pass can reuse them.
        for (size_t i = m_Shown.size(); i-- > 0;) {
            ListViewItem* item = m_Shown[i].Get();
            if (item && item->m_ItemIndex >= first && item->m_ItemIndex <= last) continue;
            m_Shown.erase(m_Shown.begin() + static_cast<std::ptrdiff_t>(i));
            if (item) Recycle(*item);
        }
        for (int index = first; index <= last; ++index)
            if (!GetShownItemByItemIndex(index)) Show(index);
        // Rows kept from before also need placing, as a new measurement can move the starts of all
        // entries behind it.
        PlaceShown();
        if (!m_LengthsChanged && !m_Again) break;
    }
    --m_Updating;
    // LayoutDue compares against these to tell whether the view has moved or changed size since
    // this pass.
    m_LastContentPosition = content->anchoredPosition();
    m_LastViewSize = ViewRect().rect().size();
    m_Laid = true;
}

bool ListView::LayoutDue() const {
    const RectTransform* content = Content();
    if (!m_Inited || !content) return false;
    return !m_Laid || m_StartsDirty || content->anchoredPosition() != m_LastContentPosition ||
           ViewRect().rect().size() != m_LastViewSize;
}

void ListView::LateUpdate() {
    if (LayoutDue()) UpdateListView();
}

// Uses the same test as LateUpdate: 0 while a layout is due, otherwise kNever.
double ListView::NextChangeIn() const {
    return LayoutDue() ? 0 : kNever;
}

// --- wiring

void ListView::Subscribe() {
    ScrollRect* scroll = scrollRect();
    // Calling this again for the same scroll rect does nothing, so a repeated InitListView does
    // not add a second handler.
    if (m_Subscribed.Get() == scroll) return;
    Unsubscribe();
    if (!scroll) return;
    // The scroll rect tells of every move, so rows follow in the same frame whichever of
    // the two runs its LateUpdate first.
    m_ScrollToken = scroll->onValueChanged().Add([self = Ref<ListView>(this)](Vector2) {
        // The handler holds a Ref, so an event arriving after the list is gone does nothing.
        if (self) self->LateUpdate();
    });
    m_Subscribed = scroll;
}

void ListView::Unsubscribe() {
    if (ScrollRect* old = m_Subscribed.Get()) old->onValueChanged().Remove(m_ScrollToken);
    m_Subscribed.Reset();
    m_ScrollToken = 0;
}

void ListView::OnDestroy() {
    Unsubscribe();
}

// The map leads from original objects to their copies. References to rows outside it are dropped,
// since two lists would otherwise move and recycle the same objects.
void ListView::OnCloned(const CloneMap& map) {
    m_ScrollRect.Remap(map);
    // Rows are kept only when they were copied along; the original's rows stay its own.
    auto keepCopied = [&map](std::vector<Ref<ListViewItem>>& rows) {
        std::vector<Ref<ListViewItem>> copied;
        for (auto& r : rows) {
            auto it = map.find(static_cast<const Object*>(r.Get()));
            if (it != map.end()) copied.emplace_back(dynamic_cast<ListViewItem*>(it->second));
        }
        rows = std::move(copied);
    };
    keepCopied(m_Shown);
    for (auto& [name, pool] : m_Pools) keepCopied(pool);
}

} // namespace Engine

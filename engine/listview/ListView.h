#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/listview/ListViewItem.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class RectTransform;
class ScrollRect;

// A scrolling list that keeps rows only for the entries in view. It sits on the object of
// a ScrollRect and lays the rows out one after another in the scroll rect's content, top
// to bottom (or left to right), with padding at both ends and spacing between rows. Only
// the rows that overlap the view, widened by a margin, exist as shown objects; a row that
// scrolls out goes back to the pool of its template and the next row that scrolls in is
// taken from there. The provider given to InitListView makes or fetches the row for an
// entry (with NewListViewItem) and fills it.
//
// A row's length along the list is its RectTransform's height (width when horizontal),
// measured when it is shown, or the fixed item size when one is set. Entries never shown
// count with the default length (the fixed size, or the first row measured). The list
// view puts the content's anchors and pivot on its leading edge (the top, or the left).
class ListView : public Behaviour {
public:
    enum class Orientation { Vertical, Horizontal };
    using ItemProvider = std::function<ListViewItem*(ListView&, int index)>;

    // --- settings
    Orientation orientation() const { return m_Orientation; }
    void SetOrientation(Orientation o) { m_Orientation = o; }
    float itemSpacing() const { return m_ItemSpacing; }
    void SetItemSpacing(float spacing) { m_ItemSpacing = spacing; }
    float paddingLeading() const { return m_PaddingLeading; }
    float paddingTrailing() const { return m_PaddingTrailing; }
    void SetPadding(float leading, float trailing) {
        m_PaddingLeading = leading, m_PaddingTrailing = trailing;
    }
    // Every row's length along the list; 0 (the default) measures each row.
    float fixedItemSize() const { return m_FixedItemSize; }
    void SetFixedItemSize(float size) { m_FixedItemSize = size; }
    // How far beyond the view rows are kept shown, in content units.
    float visibleMargin() const { return m_VisibleMargin; }
    void SetVisibleMargin(float margin) { m_VisibleMargin = margin; }
    // The templates of its rows; the first is the one a list of one kind of row uses.
    const std::vector<std::string>& itemTemplates() const { return m_ItemTemplates; }
    void SetItemTemplates(std::vector<std::string> names) { m_ItemTemplates = std::move(names); }
    const std::string& itemTemplateName() const;
    // The scroll rect it drives; the one on its own object when unset.
    ScrollRect* scrollRect() const;
    void SetScrollRect(ScrollRect* scroll);

    // --- the list
    // Shows the first entries of a list of `itemCount`, asking `onGetItemByIndex` for each
    // row it shows. Rows shown before go back to their pools.
    void InitListView(int itemCount, ItemProvider onGetItemByIndex);
    bool listViewInited() const { return m_Inited; }
    // A row of the named template: one resting in its pool, or a new copy. Null, with a
    // logged error, when there is no such template.
    ListViewItem* NewListViewItem(const std::string& templateName);
    // Asks the provider again for the row of `index` when it is shown.
    void RefreshItemByItemIndex(int index);
    // Asks the provider again for every row shown.
    void RefreshAllShownItem();
    // A new number of entries; the shown rows are asked for again, from the first entry
    // when `resetPos`, else where the list stands.
    void SetListItemCount(int itemCount, bool resetPos = true);
    // Scrolls so that the leading edge of row `index` stands `offset` units inside the
    // view's leading edge, as far as the list can scroll.
    void MovePanelToItemIndex(int index, float offset = 0);

    int ItemTotalCount() const { return m_ItemCount; }
    int ShownItemCount() const;
    // The shown row of entry `index`, or null.
    ListViewItem* GetShownItemByItemIndex(int index) const;
    // The shown rows in entry order.
    std::vector<ListViewItem*> ShownItems() const;
    // The distance of row `index`'s leading edge from the content's leading edge.
    float ItemStart(int index);
    float ContentLength();

    // Lays the rows out for where the content stands now; LateUpdate does it whenever
    // the content or the view moved.
    void UpdateListView();

    ListView() = default;
    ListView(const ListView& other); // settings only: a copy must be initialised again
    void LateUpdate() override;
    // At once when the content or the view moved since the last layout, else never.
    double NextChangeIn() const override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct Span {
        float from, to; // distances from the content's leading edge
    };
    RectTransform* Content() const;
    RectTransform& ViewRect() const;
    bool LayoutDue() const; // the content or the view moved since the rows were laid out
    Span VisibleSpan() const;
    void Subscribe();
    void Unsubscribe();
    void PrepareContent();
    void RecomputeStarts();
    float SizeOf(int index) const;
    float MeasureAndPlace(ListViewItem& item, int index);
    void PlaceShown();
    bool Show(int index); // asks the provider; false when it gave nothing
    void Recycle(ListViewItem& item);
    void RecycleAll();
    void ScrollBy(float distance);

    Orientation m_Orientation = Orientation::Vertical;
    float m_ItemSpacing = 0;
    float m_PaddingLeading = 0;
    float m_PaddingTrailing = 0;
    float m_FixedItemSize = 0;
    float m_VisibleMargin = 20;
    std::vector<std::string> m_ItemTemplates;
    Ref<ScrollRect> m_ScrollRect;

    ItemProvider m_Provider;
    bool m_Inited = false;
    int m_ItemCount = 0;
    float m_DefaultSize = 0;     // 0 until the first row is measured
    std::vector<float> m_Sizes;  // measured lengths; 0 = not yet measured
    std::vector<float> m_Starts; // leading edges, one more than entries (the end)
    bool m_StartsDirty = true;
    bool m_LengthsChanged = false;          // a row measured in this layout round moved the rows after it
    std::vector<Ref<ListViewItem>> m_Shown; // by entry
    std::unordered_map<std::string, std::vector<Ref<ListViewItem>>> m_Pools;
    Ref<ScrollRect> m_Subscribed;
    Event<Vector2>::Token m_ScrollToken = 0;
    int m_Updating = 0;
    bool m_Again = false; // a refresh came in during an update
    Vector2 m_LastContentPosition;
    Vector2 m_LastViewSize;
    bool m_Laid = false;
};

} // namespace Engine

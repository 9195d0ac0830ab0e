/*
 * Runs a list view inside a small scrolling world and checks which entries have rows, where the
 * rows lie and how many row objects were ever made. ListWorld builds the canvas, view and content,
 * and its provider records each entry the list asks for. The tests move the content or call the
 * list, then compare the shown entries, the recorded requests and the template counter g_rowsMade.
 * The world has to be set up before Init, because InitListView builds the first rows at once.
 */
#include "engine/listview/ListView.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Engine;

constexpr const char* kRow = "ListViewTest/Row";
int g_rowsMade = 0;

// A 400 × 400 view scrolling a content of rows; rows are 100 long unless the test sizes them.
struct ListWorld {
    // Declared first, so the runtime exists before the objects below are created and is destroyed
    // after the other members.
    Runtime runtime;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& view = GameObject::Create("View", &canvas);
    GameObject& content = GameObject::Create("Content", &view);
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    ListView& list = view.AddComponent<ListView>();
    std::vector<int> asked;           // entries the provider was asked for, in order
    std::function<float(int)> length; // a row's length by entry; empty keeps the template's
    std::function<bool(int)> hasRow = [](int) { return true; };
    int version = 0; // written into the rows' names by the provider

    explicit ListWorld(ListView::Orientation orientation = ListView::Orientation::Vertical) {
        // The counter is shared by all worlds, so each new world starts it again; a count must be
        // read before another world is made.
        g_rowsMade = 0;
        Templates::Register(kRow, [](GameObject& root) {
            ++g_rowsMade;
            root.transform().SetSizeDelta({400, 100});
        });
        canvas.AddComponent<Canvas>();
        view.transform().SetSizeDelta({400, 400});
        content.transform().SetSizeDelta({400, 400});
        bool vertical = orientation == ListView::Orientation::Vertical;
        scroll.SetContent(&content.transform());
        scroll.SetVertical(vertical);
        scroll.SetHorizontal(!vertical);
        // Clamping stops the content at the ends of the list, and without inertia it does not
        // drift on afterwards, so a position set by a test is exact in the frames that follow.
        scroll.SetMovementType(ScrollRect::MovementType::Clamped);
        scroll.SetInertia(false);
        list.SetOrientation(orientation);
        // With no margin, a row is shown just when part of it lies inside the 400 of the view,
        // which keeps the expected ranges easy to work out.
        list.SetVisibleMargin(0);
        list.SetItemTemplates({kRow});
    }

    ListView::ItemProvider Provider() {
        // The lambda captures this, so the world must stay in place while the list may still call
        // it. The request is recorded before hasRow is asked, so an entry that gets no row still
        // appears in asked.
        return [this](ListView& lv, int index) -> ListViewItem* {
            asked.push_back(index);
            if (!hasRow(index)) return nullptr;
            ListViewItem* item = lv.NewListViewItem(lv.itemTemplateName());
            item->gameObject().SetName("row" + std::to_string(index) + "v" + std::to_string(version));
            // An empty function counts as false, so the row then keeps the 100 that the template
            // gave it.
            if (length) {
                bool vertical = lv.orientation() == ListView::Orientation::Vertical;
                float l = length(index);
                item->transform().SetSizeDelta(vertical ? Vector2{400, l} : Vector2{l, 400});
            }
            return item;
        };
    }
    void Init(int count) { list.InitListView(count, Provider()); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.f / 60);
    }
    // Scrolls the content so that the view's leading edge is `distance` into the list.
    void ScrollTo(float distance) {
        bool vertical = list.orientation() == ListView::Orientation::Vertical;
        // The signs differ because y grows upwards: moving down a vertical list lifts the content,
        // while moving along a horizontal one pushes it to the left. ScrollTo(250) thus sets y to
        // 250 or x to -250.
        content.transform().SetAnchoredPosition(vertical ? Vector2{0, distance} : Vector2{-distance, 0});
        Step();
    }

    std::vector<int> Shown() const {
        std::vector<int> out;
        for (ListViewItem* item : list.ShownItems()) out.push_back(item->itemIndex());
        return out;
    }
    // How far a row's leading edge is from the content's, measured on the canvas.
    float Lead(const ListViewItem& item) const {
        // Corner 1 is the top left one, so the same corner serves both directions: its y is the
        // leading edge of a vertical list and its x that of a horizontal one. The subtraction is
        // turned round so that the distance grows along the list in both cases.
        Vector3 row[4], box[4];
        item.transform().GetWorldCorners(row);
        content.transform().GetWorldCorners(box);
        return list.orientation() == ListView::Orientation::Vertical ? box[1].y - row[1].y
                                                                     : row[1].x - box[1].x;
    }
    std::map<int, GameObject*> Objects() const {
        std::map<int, GameObject*> out;
        for (ListViewItem* item : list.ShownItems()) out[item->itemIndex()] = &item->gameObject();
        return out;
    }
};

// Both ends are included, so Range(2, 6) has five entries.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

TEST(ListView, MakesRowsOnlyForTheEntriesInView) {
    // One list setting with its expected outcome: firstLead is where entry 0 starts, and pitch is
    // the distance from one row's start to the next, the row length plus the spacing.
    struct Case {
        const char* name;
        int count;
        float margin, spacing, padLead, padTrail;
        std::vector<int> shown;
        float firstLead, pitch, contentLength;
    };
    // In the plain case row 4 would start at exactly 400, the far edge, and is not shown; a margin
    // of 20 lets it in. With padding 50 and pitch 110, row 3 starts at 380 and just shows, while
    // row 4 would start at 490. Spacing lies between rows only, hence 99 gaps for 100 rows.
    for (auto& c : std::vector<Case>{
             {"plain", 100, 0, 0, 0, 0, Range(0, 3), 0, 100, 10000},
             {"a margin keeps the next one", 100, 20, 0, 0, 0, Range(0, 4), 0, 100, 10000},
             {"padding and spacing", 100, 0, 10, 50, 30, Range(0, 3), 50, 110, 50 + 100 * 100 + 99 * 10 + 30},
             {"fewer entries than room", 2, 0, 0, 0, 0, Range(0, 1), 0, 100, 200},
             {"no entries", 0, 0, 0, 0, 0, {}, 0, 100, 0},
         }) {
        ListWorld w;
        w.list.SetVisibleMargin(c.margin);
        w.list.SetItemSpacing(c.spacing);
        w.list.SetPadding(c.padLead, c.padTrail);
        w.Init(c.count);
        EXPECT_EQ(w.Shown(), c.shown) << c.name;
        // Equal lists mean that the entries were asked for once, in order, and that nothing
        // outside the view was requested.
        EXPECT_EQ(w.asked, c.shown) << c.name;
        EXPECT_EQ(g_rowsMade, static_cast<int>(c.shown.size())) << c.name;
        EXPECT_EQ(w.list.ShownItemCount(), static_cast<int>(c.shown.size())) << c.name;
        EXPECT_FLOAT_EQ(w.content.transform().rect().height, c.contentLength) << c.name;
        for (ListViewItem* item : w.list.ShownItems())
            EXPECT_FLOAT_EQ(w.Lead(*item), c.firstLead + c.pitch * item->itemIndex()) << c.name;
        w.Step();
        EXPECT_EQ(w.Shown(), c.shown) << c.name << ", a frame later";
    }
}

TEST(ListView, ScrollingRecyclesRowsInsteadOfMakingNewOnes) {
    ListWorld w;
    w.Init(100);
    auto before = w.Objects();
    w.asked.clear();
    // The view now covers 250 to 650, so it cuts through rows 2 and 6 and holds five rows, one
    // more than at a row boundary. Two come from the pool and one is newly made, which brings the
    // total from 4 to 5.
    w.ScrollTo(250);
    EXPECT_EQ(w.Shown(), Range(2, 6));
    EXPECT_EQ(w.asked, Range(4, 6)) << "rows that stay in view are not asked for again";
    EXPECT_EQ(g_rowsMade, 5);
    auto after = w.Objects();
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
    // Rows 0 and 1 went back to the pool and came out again for two of the new entries.
    int reused = 0;
    for (int i : {4, 5, 6}) reused += after[i] == before[0] || after[i] == before[1];
    EXPECT_EQ(reused, 2);

    // Steps of 37 land at many different offsets within a row; 9600 is the furthest position, the
    // length of 10000 less the view's 400.
    for (float d = 250; d <= 9600; d += 37) {
        w.ScrollTo(d);
        int first = static_cast<int>(d / 100);
        // Using 399.99 instead of 400 leaves out a row that starts exactly at the far edge. At
        // 2100 the last row is 24, since row 25 would begin at 2500.
        int last = std::min(99, static_cast<int>((d + 399.99f) / 100));
        ASSERT_EQ(w.Shown(), Range(first, last)) << d;
        for (ListViewItem* item : w.list.ShownItems()) {
            EXPECT_FLOAT_EQ(w.Lead(*item), 100.f * item->itemIndex()) << d;
            // The name is compared up to and including the v, so that row1 cannot pass for row12.
            EXPECT_EQ(item->gameObject().name().rfind("row" + std::to_string(item->itemIndex()) + "v", 0),
                      0u);
            EXPECT_TRUE(item->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(g_rowsMade, 5) << "never more rows than fit the view at once";
    int resting = 0;
    // Pooled rows stay children of the content and are merely inactive, so the inactive children
    // plus the shown rows must make up the five rows ever made.
    for (auto& child : w.content.children()) resting += !child->activeSelf();
    EXPECT_EQ(resting, 5 - w.list.ShownItemCount());
}

TEST(ListView, ADragOfTheScrollRectMovesTheRowsInTheSameFrame) {
    ListWorld w;
    w.Init(100);
    w.Step();
    w.content.transform().SetAnchoredPosition({0, 500});
    // Only the scroll rect's update is run, not a whole frame, so the list has to follow from
    // within that call.
    w.scroll.LateUpdate(); // as the scroll rect's own frame would
    EXPECT_EQ(w.Shown(), Range(5, 8));
}

TEST(ListView, RefreshAsksAgainAndKeepsTheRows) {
    ListWorld w;
    w.Init(100);
    w.ScrollTo(100);
    auto objects = w.Objects();
    w.asked.clear();
    // The provider writes the version into the name, so a row's name tells whether it was filled
    // again after this point.
    w.version = 1;
    w.list.RefreshItemByItemIndex(2);
    EXPECT_EQ(w.asked, (std::vector<int>{2}));
    EXPECT_EQ(w.Objects(), objects);
    EXPECT_EQ(w.list.GetShownItemByItemIndex(2)->gameObject().name(), "row2v1");
    EXPECT_EQ(w.list.GetShownItemByItemIndex(3)->gameObject().name(), "row3v0");
    w.list.RefreshItemByItemIndex(40); // not shown: nothing to do
    EXPECT_EQ(w.asked, (std::vector<int>{2}));

    w.asked.clear();
    w.version = 2;
    w.list.RefreshAllShownItem();
    EXPECT_EQ(w.asked, Range(1, 4));
    EXPECT_EQ(w.Objects(), objects) << "each entry gets its own row back";
    for (ListViewItem* item : w.list.ShownItems())
        EXPECT_EQ(item->gameObject().name(), "row" + std::to_string(item->itemIndex()) + "v2");
    EXPECT_EQ(g_rowsMade, 4);
}

TEST(ListView, ACountChangeRebuildsTheShownRows) {
    ListWorld w;
    w.Init(100);
    w.ScrollTo(1000);
    // Two rows are 200 long, less than the view, so the position of 1000 has to fall back to 0.
    w.list.SetListItemCount(2, false);
    EXPECT_EQ(w.Shown(), Range(0, 1)) << "the list got shorter than where it stood";
    EXPECT_FLOAT_EQ(w.content.transform().rect().height, 200);
    EXPECT_EQ(w.list.ItemTotalCount(), 2);

    w.list.SetListItemCount(12, false);
    // Twelve rows allow positions up to 800, so 700 is reached and not clamped. Shrinking to ten
    // rows then pulls the list back to 600, where rows 6 to 9 fill the view.
    w.ScrollTo(700);
    w.list.SetListItemCount(10, false); // the furthest it can stand now is 600
    EXPECT_EQ(w.Shown(), Range(6, 9));
    w.asked.clear();
    // Passing true sends the list back to its start, whereas false above kept the position as far
    // as the new length allowed.
    w.list.SetListItemCount(30, true);
    EXPECT_EQ(w.Shown(), Range(0, 3));
    EXPECT_EQ(w.asked, Range(0, 3));
    EXPECT_LE(g_rowsMade, 5);
}

TEST(ListView, MovePanelToItemIndexPutsTheRowAtTheViewsEdge) {
    struct Case {
        int index;
        float offset;
        std::vector<int> shown;
        float contentPosition;
    };
    // The position is the row's start less the offset, held between 0 and 9600: row 10 with offset
    // 50 gives 950, which lets row 9 show. Row 99 would need 9900 and stops at 9600. Row 2 with
    // offset 300 would need -100 and stops at 0, as does the negative index.
    for (auto c :
         {Case{10, 0, Range(10, 13), 1000}, Case{10, 50, Range(9, 13), 950}, Case{99, 0, Range(96, 99), 9600},
          Case{-5, 0, Range(0, 3), 0}, Case{2, 300, Range(0, 3), 0}}) {
        ListWorld w;
        w.Init(100);
        w.list.MovePanelToItemIndex(c.index, c.offset);
        EXPECT_EQ(w.Shown(), c.shown) << c.index << " " << c.offset;
        EXPECT_FLOAT_EQ(w.content.transform().anchoredPosition().y, c.contentPosition)
            << c.index << " " << c.offset;
        // Later frames must not pull the content away from where the call put it.
        w.Step(3);
        EXPECT_EQ(w.Shown(), c.shown) << "and it stays there, " << c.index;
    }
}

TEST(ListView, RowsOfDifferentLengthsFollowEachOther) {
    ListWorld w;
    w.length = [](int i) { return 50.f + 50.f * static_cast<float>(i % 3); }; // 50, 100, 150, 50, …
    w.list.SetItemSpacing(10);
    w.Init(30);
    // Leads 0, 60, 170, 330, 390: the fifth starts inside the view.
    EXPECT_EQ(w.Shown(), Range(0, 4));
    std::vector<float> leads;
    for (ListViewItem* item : w.list.ShownItems()) leads.push_back(w.Lead(*item));
    EXPECT_EQ(leads, (std::vector<float>{0, 60, 170, 330, 390}));

    // Row 5 was never shown, so it counts with the first row's length; the row moved to
    // still lands on the view's edge.
    w.list.MovePanelToItemIndex(6, 0);
    // Entry 4 ends at 490 and entry 5 starts at 500. Counted as 50 long, entry 5 puts the next
    // start at 560, though its real length of 150 would give 660. The checks therefore compare
    // with ItemStart and not with a fixed number.
    ListViewItem* sixth = w.list.GetShownItemByItemIndex(6);
    ASSERT_NE(sixth, nullptr);
    EXPECT_FLOAT_EQ(w.Lead(*sixth), w.list.ItemStart(6));
    EXPECT_FLOAT_EQ(w.content.transform().anchoredPosition().y, w.list.ItemStart(6));
    EXPECT_EQ(w.Shown().front(), 6);

    // Moving with an offset shows the rows before the target, which may turn out longer
    // than thought: the target still ends up where it was asked to be.
    w.list.MovePanelToItemIndex(12, 200);
    ListViewItem* twelfth = w.list.GetShownItemByItemIndex(12);
    ASSERT_NE(twelfth, nullptr);
    // Subtracting the content's position from the row's lead gives its distance from the view's
    // edge, which is the offset that was asked for.
    EXPECT_FLOAT_EQ(w.Lead(*twelfth) - w.content.transform().anchoredPosition().y, 200);

    ListWorld fixed;
    fixed.length = [](int i) { return 50.f + 50.f * static_cast<float>(i % 3); };
    // A fixed size overrides the lengths the provider sets when rows are placed: they start every
    // 120, so row 3 lies at 360 and row 4 would start at 480, outside the view.
    fixed.list.SetFixedItemSize(120);
    fixed.Init(30);
    EXPECT_EQ(fixed.Shown(), Range(0, 3));
    EXPECT_FLOAT_EQ(fixed.Lead(*fixed.list.GetShownItemByItemIndex(3)), 360);
}

TEST(ListView, HorizontalListsRunLeftToRight) {
    ListWorld w(ListView::Orientation::Horizontal);
    // The template's rows are 400 wide, so a horizontal list needs the length set here to get four
    // rows into the view.
    w.length = [](int) { return 100.f; };
    w.Init(20);
    EXPECT_EQ(w.Shown(), Range(0, 3));
    w.ScrollTo(250);
    EXPECT_EQ(w.Shown(), Range(2, 6));
    for (ListViewItem* item : w.list.ShownItems()) EXPECT_FLOAT_EQ(w.Lead(*item), 100.f * item->itemIndex());
    EXPECT_FLOAT_EQ(w.content.transform().rect().width, 2000);
    EXPECT_EQ(g_rowsMade, 5);
}

TEST(ListView, EntriesWithoutARowAreLeftOut) {
    ListWorld w;
    w.hasRow = [](int i) { return i != 1; };
    w.Init(10);
    // Entry 1 leaves a gap instead of letting the others move up: if the gap were closed, entry 4
    // would start at 300 and be shown as well.
    EXPECT_EQ(w.Shown(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(w.list.ShownItemCount(), 3);
    w.asked.clear();
    // Entry 1 is in view without a row, which must not make the list ask for it again each frame.
    w.ScrollTo(0);
    EXPECT_TRUE(w.asked.empty()) << "nothing moved, nothing is asked";
}

TEST(ListView, NewListViewItemTakesFromThePoolOrMakesOne) {
    ListWorld w;
    // With no entries nothing has been made or pooled yet, so the first call below has to make a
    // row, and the unknown template must leave the counter at 1.
    w.Init(0);
    ListViewItem* a = w.list.NewListViewItem(kRow);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->templateName(), kRow);
    EXPECT_EQ(a->parentListView(), &w.list);
    EXPECT_EQ(a->gameObject().parent(), &w.content);
    EXPECT_EQ(w.list.NewListViewItem("ListViewTest/NoSuchRow"), nullptr);
    EXPECT_EQ(g_rowsMade, 1);
}

} // namespace

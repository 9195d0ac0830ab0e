/*
 * Checks the searches through a tree of objects: by name and path below one object, by name and
 * path across the loaded scenes, and by component type downwards and upwards. The tests share one
 * fixed tree with repeated names and an inactive branch, so each search has to choose between
 * several candidates. Searches from a given object by name see inactive objects, the search across
 * scenes does not, and the component searches take a flag for it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The id tells which of several markers a search returned.
struct Marker : Component {
    int id = 0;
};
struct Other : Component {};

// Canvas
// ├── Panel
// │   ├── BtnChange (inactive)
// │   │   └── Text
// │   └── Title
// │       └── Text
// └── Popup
//     └── Title
struct Tree {
    // Members are initialised in the order they are declared, so each parent has to stand above
    // its children. The struct holds plain references, and a Runtime must exist before it is made
    // and while it is used.
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel", &canvas);
    GameObject& btn = GameObject::Create("BtnChange", &panel);
    GameObject& btnText = GameObject::Create("Text", &btn);
    GameObject& title = GameObject::Create("Title", &panel);
    GameObject& titleText = GameObject::Create("Text", &title);
    GameObject& popup = GameObject::Create("Popup", &canvas);
    GameObject& popupTitle = GameObject::Create("Title", &popup);
    // Makes the Text below BtnChange inactive in the hierarchy too, although its own flag stays
    // on.
    Tree() { btn.SetActive(false); }
};

} // namespace

TEST(Hierarchy, FindsDescendantsByNameAndPath) {
    Runtime rt;
    Tree t;
    struct Case {
        GameObject* from;
        const char* path;
        GameObject* expect;
    };
    const Case cases[] = {
        {&t.canvas, "Panel", &t.panel},
        {&t.canvas, "Panel/BtnChange/Text", &t.btnText}, // through an inactive object
        {&t.panel, "Title/Text", &t.titleText},
        {&t.canvas, "Popup/Title", &t.popupTitle},
        {&t.canvas, "Title", nullptr}, // only direct children by name
        {&t.canvas, "Panel/Missing", nullptr},
        {&t.canvas, "", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.from->Find(c.path), c.expect) << c.path;
    // Canvas has two Titles below it. Panel comes before Popup, so its Title wins.
    EXPECT_EQ(t.canvas.FindDeep("Title"), &t.title) << "depth first";
    EXPECT_EQ(t.canvas.FindDeep("Text"), &t.btnText) << "inactive ones count";
    EXPECT_EQ(t.btn.transform().Find("Text"), &t.btnText.transform());
}

TEST(Hierarchy, FindsActiveObjectsInEveryLoadedScene) {
    Runtime rt;
    Tree t;
    auto& kept = GameObject::Create("Kept");
    GameObject::Create("Inner", &kept);
    kept.DontDestroyOnLoad();
    struct Case {
        const char* nameOrPath;
        GameObject* expect;
    };
    const Case cases[] = {
        {"Canvas", &t.canvas},
        {"Text", &t.titleText}, // the first active one, the inactive button's is skipped
        {"Canvas/Panel/Title/Text", &t.titleText},
        {"/Canvas/Popup/Title", &t.popupTitle},
        {"Canvas/Panel/BtnChange/Text", nullptr}, // inactive
        {"Panel/Title", nullptr},                 // a path starts at a root
        {"Inner", kept.Find("Inner")},            // the scene that survives loads too
    };
    for (const auto& c : cases) EXPECT_EQ(GameObject::FindInScenes(c.nameOrPath), c.expect) << c.nameOrPath;
    // Copies of a template share a path; the first of them being hidden does not hide the others.
    auto& hiddenRow = GameObject::Create("Row", &t.canvas);
    GameObject::Create("Cell", &hiddenRow);
    hiddenRow.SetActive(false);
    auto& shownRow = GameObject::Create("Row", &t.canvas);
    auto& shownCell = GameObject::Create("Cell", &shownRow);
    // The path fits two Cells, and the first lies under a hidden Row. The search must go on to the
    // second Row and not give up at the first match.
    EXPECT_EQ(GameObject::FindInScenes("Canvas/Row/Cell"), &shownCell);
    // A slash at the end of a longer path is ignored, but a root's name followed by nothing but a
    // slash finds nothing.
    EXPECT_EQ(GameObject::FindInScenes("Canvas/Row/"), &shownRow);
    EXPECT_EQ(GameObject::FindInScenes("Canvas/"), nullptr);
    // No frame is stepped after this, so the object still exists and just waits for its
    // destruction when the lookup passes it over.
    Destroy(t.titleText);
    EXPECT_EQ(GameObject::FindInScenes("Canvas/Panel/Title/Text"), nullptr)
        << "one that is going is not found";
}

TEST(Hierarchy, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    Runtime rt;
    Tree t;
    t.btnText.AddComponent<Marker>().id = 1;
    t.popupTitle.AddComponent<Marker>().id = 2;
    auto& disabled = t.titleText.AddComponent<Marker>();
    disabled.id = 3;
    disabled.SetEnabled(false);

    // Without inactive objects the search passes over the button's Text (id 1) and reaches the
    // Title's Text (id 3) before the Popup's Title (id 2).
    EXPECT_EQ(t.canvas.GetComponentInChildren<Marker>(false)->id, 3) << "a disabled component is still found";
    EXPECT_EQ(t.canvas.GetComponentInChildren<Marker>(true)->id, 1);
    EXPECT_EQ(t.btn.GetComponentInChildren<Marker>(false), nullptr);
    EXPECT_EQ(t.btn.GetComponentInChildren<Marker>(true)->id, 1);
    // Ids 2 and 3 count here, the disabled one included. Asking for inactive objects adds id 1.
    EXPECT_EQ(t.canvas.GetComponentsInChildren<Marker>(false).size(), 2u);
    EXPECT_EQ(t.canvas.GetComponentsInChildren<Marker>(true).size(), 3u);
    EXPECT_EQ(t.canvas.GetComponentInChildren<Other>(true), nullptr);
    t.canvas.AddComponent<Marker>().id = 4;
    EXPECT_EQ(t.canvas.GetComponentInChildren<Marker>()->id, 4) << "itself first";
}

TEST(Hierarchy, GetComponentInParentWalksUpFromItself) {
    Runtime rt;
    Tree t;
    t.canvas.AddComponent<Marker>().id = 1;
    t.panel.AddComponent<Marker>().id = 2;
    t.btnText.AddComponent<Other>();
    EXPECT_EQ(t.titleText.GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(t.popupTitle.GetComponentInParent<Marker>()->id, 1);
    EXPECT_NE(t.btnText.GetComponentInParent<Other>(true), nullptr) << "itself counts";
    EXPECT_EQ(t.btnText.GetComponentInParent<Other>(false), nullptr) << "but not while inactive";
    // The search starts at an inactive object, passes the inactive button, and stops at the Panel
    // with id 2, before it would reach the Canvas with id 1.
    EXPECT_EQ(t.btnText.GetComponentInParent<Marker>(false)->id, 2)
        << "active ancestors above an inactive one";
    EXPECT_EQ(t.btnText.GetComponent<Other>()->GetComponentInParent<Marker>()->id, 2);
    EXPECT_EQ(t.canvas.GetComponentInParent<Other>(true), nullptr);
}

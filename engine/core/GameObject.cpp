/*
 * Builds, moves, copies and tears down the object tree. A node is held by one unique_ptr, in its
 * parent's m_children or its scene's m_roots, and a move takes that pointer out with Detach and
 * pushes it into another list. Changes of place or active flag end in RefreshActivation, which
 * works out the new state and hands it down the tree through ActivateTree, running Awake, enable
 * and disable callbacks on the way. Destruction runs callbacks first, then detaches, then clears
 * the liveness records, and only then gives up the memory. Callbacks can re-enter nearly all of
 * this, hence the copied lists and repeated checks.
 */
#include "engine/core/GameObject.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// Reads through the pointer, so the memory must still be there: this tells a dead object from a
// live one, not a freed one.
bool Alive(const Object* o) {
    return o->liveness()->object != nullptr;
}
} // namespace

// Disable everything in the tree, then tell every awoken component it goes.
void GameObject::RunDestroyCallbacks(GameObject& root) {
    Runtime::Dispatch dispatch;
    std::vector<GameObject*> order;
    // Explicit stack giving parents before children. Children are pushed in reverse so they pop in
    // sibling order: a root with A (holding A1) and B gives root, A, A1, B.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        order.push_back(g);
        for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
    }
    // Comes before the pending marks, so disable callbacks run across the tree before the first
    // destroy callback.
    root.SetActive(false);
    Runtime::NoteTreeChange();
    std::vector<Component*> comps;
    for (GameObject* g : order) {
        // From here GetComponent and the Find methods pass these objects over, and ActivateTree
        // will not switch them on again.
        g->m_destroyPending = true;
        for (auto& c : g->m_components) comps.push_back(c.get());
    }
    // A callback may destroy other parts of the tree; they stay in memory until the
    // dispatch ends and their callbacks run only once.
    for (Component* c : comps)
        if (Alive(c)) c->RunDestroy();
}

// Frees nothing. It cuts the weak references while the memory lives on with whoever holds the
// tree.
void GameObject::MarkDead(GameObject& root) {
    root.m_life->object = nullptr;
    for (auto& c : root.m_components) c->m_life->object = nullptr;
    for (auto& ch : root.m_children) MarkDead(*ch);
}

// Sets up by hand what AddComponent would, since the transform must exist from the start. Nothing
// is awoken here: the object is in no hierarchy yet, so Awake waits for ActivateTree.
GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    auto t = std::make_unique<RectTransform>();
    t->m_gameObject = this;
    t->m_frameHooks = Component::FrameHooksOf<RectTransform>();
    t->m_cloner = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<RectTransform>(static_cast<const RectTransform&>(src));
    };
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children go first, then our components, so nothing points at a dead parent.
    m_children.clear();
    m_components.clear();
}

// The object is attached before the caller can add components, so when it is active each later
// AddComponent runs Awake at once. To have all components in place before the first Awake, use
// CreateDetached, then Attach.
GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Attach(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

GameObject& GameObject::Attach(std::unique_ptr<GameObject> object, GameObject* parent,
                               bool worldPositionStays) {
    GameObject& g = *object;
    // Read before the parent is set, because afterwards the same calls would include the parent's
    // transform.
    Vector3 worldPos = g.transform().position();
    Vector3 worldEuler = g.transform().eulerAngles();
    Vector3 worldScale = g.transform().lossyScale();
    Runtime::NoteTreeChange();
    if (parent) {
        g.m_parent = parent;
        parent->m_children.push_back(std::move(object));
    } else {
        // With no runtime there is no scene to own the object, so a static list takes it. The
        // early return skips activation, so its components are not awoken.
        Scene* scene = nullptr;
        if (auto* rt = Runtime::TryCurrent()) scene = &rt->scenes().ActiveScene();
        if (!scene) {
            spdlog::error("object '{}' created with no scene to hold it", g.m_name);
            static std::vector<std::unique_ptr<GameObject>> orphans; // kept alive, never shown
            orphans.push_back(std::move(object));
            return g;
        }
        g.m_scene = scene;
        scene->m_roots.push_back(std::move(object));
    }
    if (worldPositionStays) {
        // World scale is the product of local scales, so the new local scale is the old world
        // scale divided by the parent's: 3 under a parent of 2 gives 1.5. An axis where the
        // parent's scale is 0 gets 0 instead of a division by zero.
        RectTransform* p = g.transform().parent();
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        g.transform().SetPosition(worldPos);
        g.transform().SetEulerAngles(worldEuler);
        g.transform().SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                     ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // Last, so that Awake and enable callbacks already see the final parent, scene and placement.
    g.RefreshActivation();
    return g;
}

// Climbs because m_scene is kept on roots; a detached tree gives null.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->m_parent) g = g->m_parent;
    return g->m_scene;
}

// Sets the object's own flag. Under an inactive parent the flag changes but ActivateTree finds the
// same result and runs no callbacks.
void GameObject::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    RefreshActivation();
}

// For a root the scene plays the parent's part: false until the scene is activated, and false for
// a detached object, which keeps templates asleep.
bool GameObject::ParentActive() const {
    if (m_parent) return m_parent->m_inHierarchy;
    return m_scene && m_scene->m_activated;
}

// The dispatch spans the whole walk, so objects destroyed by a callback stay in memory for the
// Alive checks in ActivateTree.
void GameObject::RefreshActivation() {
    Runtime::Dispatch dispatch;
    ActivateTree(ParentActive());
}

void GameObject::ActivateTree(bool parentActive) {
    bool now = parentActive && m_active && !destroyPending();
    // Stopping here is right for the whole subtree: what children inherit is this one value, and
    // it has not changed.
    if (now == m_inHierarchy) return;
    // Stored before any callback, so a nested SetActive compares against the new state and can
    // reverse it.
    m_inHierarchy = now;
    Runtime::NoteTreeChange();
    // Callbacks may add, remove, move or destroy components and children: walk copies,
    // and skip what has gone or moved elsewhere meanwhile.
    std::vector<Component*> comps;
    comps.reserve(m_components.size());
    for (auto& c : m_components) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!Alive(c) || c->m_gameObject != this) continue;
        if (now) {
            // A callback may have switched this object off again. The nested walk has then done
            // the disabling, and the components left must not be awoken.
            if (!m_inHierarchy) break;
            if (c->destroyPending()) continue;
            if (!c->m_awoken) {
                // Set before the call, so an Awake that toggles the object off and on does not get
                // a second Awake.
                c->m_awoken = true;
                c->Awake();
            }
            // Checked again because Awake itself may have deactivated the object or destroyed the
            // component.
            if (m_inHierarchy && Alive(c)) c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    std::vector<GameObject*> kids;
    kids.reserve(m_children.size());
    for (auto& ch : m_children) kids.push_back(ch.get());
    // Children get the current m_inHierarchy, not `now`, as a callback above may have flipped it
    // since.
    for (GameObject* k : kids)
        if (Alive(k) && k->m_parent == this) k->ActivateTree(m_inHierarchy);
}

// Awakes the component at once in an active object; otherwise ActivateTree does so when the object
// first becomes active. It is stored in the list before Awake, so Awake can already find it with
// GetComponent.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Runtime::Dispatch dispatch;
    Component* raw = c.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    Runtime::NoteTreeChange();
    if (m_inHierarchy) {
        raw->m_awoken = true;
        raw->Awake();
        if (m_inHierarchy && Alive(raw)) raw->RunEnable();
    }
}

GameObject* GameObject::child(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

// Walks one name at a time and skips empty parts, so "A//B" and "/A/B" both mean "A/B". It takes
// the first child of each name and does not go back to try a later one with the same name.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->m_children)
            if (ch->m_name == part && !ch->destroyPending()) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    // Still standing on `this` means the path held no name at all ("" or "/"), which counts as not
    // found.
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over the second child itself.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& ch : m_children) {
        if (ch->m_name == name && !ch->destroyPending()) return ch.get();
        if (auto* found = ch->FindDeep(name)) return found;
    }
    return nullptr;
}

namespace {
// Tests `g` itself too, so roots can be found. An inactive object ends the branch, since nothing
// below it can be active.
GameObject* FindActive(GameObject& g, std::string_view name) {
    if (!g.activeInHierarchy()) return nullptr;
    if (g.name() == name && !g.destroyPending()) return &g;
    for (auto& ch : g.children())
        if (auto* f = FindActive(*ch, name)) return f;
    return nullptr;
}

// The first active object at `path` below `g`, trying every child of each name on the way
// (copies of one template share their names, and the first of them may be hidden).
GameObject* FindActivePath(GameObject& g, std::string_view path) {
    while (path.starts_with('/')) path.remove_prefix(1);
    // The path is used up, so `g` is the match. Slashes were stripped first, so "Panel/" finds
    // Panel.
    if (path.empty()) return &g;
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& ch : g.children())
        if (ch->name() == part && ch->activeInHierarchy() && !ch->destroyPending())
            if (auto* f = FindActivePath(*ch, rest)) return f;
    return nullptr;
}
} // namespace

// A bare name is searched at any depth. With a slash the first part must name an active root:
// "Canvas/Panel/Title" picks the root Canvas and passes "Panel/Title" to FindActivePath. If that
// fails, later roots and scenes are tried.
GameObject* GameObject::FindInScenes(std::string_view nameOrPath) {
    auto* rt = Runtime::TryCurrent();
    if (!rt) return nullptr;
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1); // "/Canvas/Panel": from a root
    size_t slash = nameOrPath.find('/');
    for (Scene* s : rt->scenes().LoadedScenes())
        for (auto& root : s->roots()) {
            if (slash == std::string_view::npos) {
                if (auto* f = FindActive(*root, nameOrPath)) return f;
            } else if (root->name() == nameOrPath.substr(0, slash) && root->activeInHierarchy() &&
                       !root->destroyPending()) {
                std::string_view rest = nameOrPath.substr(slash + 1);
                if (rest.find_first_not_of('/') == std::string_view::npos) continue; // "Root/" names no child
                if (auto* f = FindActivePath(*root, rest)) return f;
            }
        }
    return nullptr;
}

// The climb starts at the object itself, so it counts as its own child. SetParent relies on this
// to refuse putting an object under itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (g == &ancestor) return true;
    return false;
}

// Hands ownership to the caller: dropping the result deletes the tree. Null means no parent or
// scene held it. m_inHierarchy is left as it was, so whoever puts the object back must call
// RefreshActivation.
std::unique_ptr<GameObject> GameObject::Detach() {
    Runtime::NoteTreeChange();
    std::vector<std::unique_ptr<GameObject>>* owner =
        m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    std::unique_ptr<GameObject> self;
    if (owner) {
        auto it = std::find_if(owner->begin(), owner->end(), [this](auto& p) { return p.get() == this; });
        if (it != owner->end()) {
            self = std::move(*it);
            owner->erase(it);
        }
    }
    m_parent = nullptr;
    m_scene = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent && (parent || m_scene)) return;
    if (parent && parent->IsChildOf(*this)) {
        spdlog::error("cannot put '{}' under its own descendant '{}'", m_name, parent->m_name);
        return;
    }
    // Asked before Detach, which clears the links scene() climbs. An object that loses its parent
    // becomes a root of this same scene.
    Scene* oldScene = scene();
    Vector3 worldPos = transform().position();
    Vector3 worldEuler = transform().eulerAngles();
    Vector3 worldScale = transform().lossyScale();
    auto self = Detach();
    // A detached tree is held by its creator's unique_ptr, which cannot be taken from here; it has
    // to go through Attach.
    if (!self) {
        spdlog::error("'{}' has no owner to move from", m_name);
        return;
    }
    Runtime::NoteTreeChange();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        Scene* target = oldScene;
        if (!target)
            if (auto* rt = Runtime::TryCurrent()) target = &rt->scenes().ActiveScene();
        m_scene = target;
        target->m_roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        RectTransform* p = transform().parent();
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        transform().SetPosition(worldPos);
        transform().SetEulerAngles(worldEuler);
        transform().SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                   ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // A move from an inactive parent to an active one awakes the tree here; between two active
    // parents no callbacks run.
    RefreshActivation();
}

// Also 0 when there is no owner, so 0 alone does not prove there are siblings.
int GameObject::siblingIndex() const {
    const auto* owner = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!owner) return 0;
    for (size_t i = 0; i < owner->size(); ++i)
        if ((*owner)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* owner = m_parent ? &m_parent->m_children : (m_scene ? &m_scene->m_roots : nullptr);
    if (!owner || owner->empty()) return;
    int from = siblingIndex();
    // Clamping lets SetAsLastSibling pass a huge index. The target counts positions after removal:
    // moving A to 2 in A, B, C, D leaves B, C, D, then gives B, C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(owner->size()) - 1);
    if (from == to) return;
    auto self = std::move((*owner)[from]);
    owner->erase(owner->begin() + from);
    owner->insert(owner->begin() + to, std::move(self));
    Runtime::NoteTreeChange();
}

// Scenes own roots, so the whole tree around this object moves. A tree that no scene holds is left
// where it is.
void GameObject::DontDestroyOnLoad() {
    auto* rt = Runtime::TryCurrent();
    if (!rt) return;
    GameObject* root = this;
    while (root->m_parent) root = root->m_parent;
    if (root != this)
        spdlog::warn("'{}' is not a root; its root '{}' survives scene loads", m_name, root->m_name);
    Scene& persistent = rt->scenes().PersistentScene();
    if (root->m_scene == &persistent) return;
    auto self = root->Detach();
    if (!self) return;
    root->m_scene = &persistent;
    persistent.m_roots.push_back(std::move(self));
    Runtime::NoteTreeChange();
    root->RefreshActivation();
}

std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
    auto copy = std::make_unique<GameObject>(m_name);
    // The constructor's own transform is dropped because the original's is copied in the loop, at
    // its place in the component order.
    copy->m_components.clear();
    copy->m_transform = nullptr;
    for (auto& c : m_components) {
        if (c->destroyPending()) continue;
        // AddComponent sets a cloner just for copy-constructible types, so the others end up here.
        if (!c->m_cloner) {
            spdlog::warn("'{}': a component that cannot be copied was left out of the copy", m_name);
            continue;
        }
        auto nc = c->m_cloner(*c);
        nc->m_gameObject = copy.get();
        // Records original to copy, which OnCloned later uses to redirect references.
        map[c.get()] = nc.get();
        if (c.get() == m_transform) copy->m_transform = static_cast<RectTransform*>(nc.get());
        copy->m_components.push_back(std::move(nc));
    }
    copy->m_active = m_active;
    map[this] = copy.get();
    for (auto& ch : m_children) {
        if (ch->destroyPending()) continue;
        auto cc = ch->CloneTree(map);
        cc->m_parent = copy.get();
        copy->m_children.push_back(std::move(cc));
    }
    return copy;
}

namespace {
// Loops by index and reads the size anew each time, as OnCloned may add components or children and
// so move the vectors.
void RunOnCloned(GameObject& g, const CloneMap& map) {
    for (size_t i = 0; i < g.components().size(); ++i) g.components()[i]->OnCloned(map);
    for (size_t i = 0; i < g.children().size(); ++i) RunOnCloned(*g.children()[i], map);
}
} // namespace

// The order matters: the full tree is copied first so the map is complete, then references are
// redirected, and Attach comes last so Awake sees them and the final name.
GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    CloneMap map;
    auto copy = original.CloneTree(map);
    RunOnCloned(*copy, map);
    copy->SetName(original.name() + "(Clone)");
    return GameObject::Attach(std::move(copy), parent, worldPositionStays);
}

void Destroy(Object& object) {
    Destroy(&object);
}

void Destroy(Object* object) {
    if (!object || object->destroyPending()) return;
    // transform() dereferences m_transform without a check, so an object must keep its transform
    // for life.
    if (dynamic_cast<RectTransform*>(object)) {
        spdlog::warn("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    auto* rt = Runtime::TryCurrent();
    // Without a runtime there is no end of frame to wait for.
    if (!rt) {
        DestroyImmediate(object);
        return;
    }
    rt->QueueDestroy(*object);
}

// Tests Alive, not destroyPending, so an object already marked by Destroy can still be taken down
// here.
void DestroyImmediate(Object* object) {
    if (!object || !Alive(object)) return;
    Runtime* rt = Runtime::TryCurrent();
    Runtime::Dispatch dispatch; // callbacks below may destroy more, this object included
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<RectTransform*>(c)) {
            spdlog::warn("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        GameObject& g = c->gameObject();
        c->m_destroyPending = true;
        Runtime::NoteTreeChange();
        c->RunDisable();
        c->RunDestroy();
        // Looked up after the callbacks, since they may have changed the list and made an earlier
        // iterator invalid.
        auto it =
            std::find_if(g.m_components.begin(), g.m_components.end(), [c](auto& p) { return p.get() == c; });
        if (it == g.m_components.end()) return; // already taken away by its own callbacks
        std::unique_ptr<Component> owned = std::move(*it);
        g.m_components.erase(it);
        Runtime::NoteTreeChange();
        owned->m_life->object = nullptr;
        // The runtime takes over the memory; without one the component is freed when `owned` goes
        // out of scope.
        if (rt) rt->Bury(std::move(owned));
        return;
    }
    auto* g = dynamic_cast<GameObject*>(object);
    if (!g) return;
    // Runs before Detach, so destroy callbacks can still reach the parent and scene.
    GameObject::RunDestroyCallbacks(*g);
    auto self = g->Detach();
    // An object owned by nobody we know of (a detached tree) is left to its owner.
    if (!self) return;
    GameObject::MarkDead(*self);
    if (rt) rt->Bury(std::move(self));
}

} // namespace Engine

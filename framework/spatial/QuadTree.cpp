/*
 * Sorts bodies into quadrants by position and gathers the contents of the leaves that a circle or
 * rectangle may reach. AddBody walks down to a leaf and splits it when it is over its limit;
 * queries walk down the same children, skipping those whose bounds fail the test, and fill a list
 * that the queried node reuses. Split takes its children from a shared pool and Clear sends them
 * back. A node has either all four children or none, so testing the first one is enough to
 * recognise a leaf.
 */
#include "framework/spatial/QuadTree.h"

#include <cmath>

namespace NoxUtils {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// --- pool

std::deque<std::unique_ptr<QuadTree>>& QuadTree::QuadTreePool::Pool() {
    static std::deque<std::unique_ptr<QuadTree>> pool;
    return pool;
}

bool& QuadTree::QuadTreePool::Filled() {
    static bool filled = false;
    return filled;
}

size_t QuadTree::QuadTreePool::Count() {
    return Pool().size();
}

std::unique_ptr<QuadTree> QuadTree::QuadTreePool::GetQuadTree(Rect bounds, QuadTree* parent) {
    auto& pool = Pool();
    // The bulk fill happens once. The flag, rather than a test for emptiness, keeps a drained pool
    // from building 1024 nodes again; single nodes are made instead.
    if (!Filled()) {
        Filled() = true;
        for (int i = 0; i < _maxPoolCount; ++i) pool.push_back(std::make_unique<QuadTree>(Rect{}));
    }
    std::unique_ptr<QuadTree> node;
    if (pool.empty()) {
        node = std::make_unique<QuadTree>(bounds);
    } else {
        node = std::move(pool.front());
        pool.pop_front();
    }
    // A node made because the pool ran dry carries the tree's limits and level too, or a deep
    // tree would split past its maximum level.
    node->Reset(bounds, parent);
    return node;
}

void QuadTree::QuadTreePool::PoolQuadTree(std::unique_ptr<QuadTree> tree) {
    if (!tree) return;
    // Clear pools the children in turn, so a whole subtree comes back, children before parents. A
    // spare that kept its children would not read as a leaf when reused.
    tree->Clear();
    if (Pool().size() <= static_cast<size_t>(_maxPoolCount)) Pool().push_back(std::move(tree));
}

// --- node

QuadTree::QuadTree(Rect bounds, int maxBodiesPerNode, int maxLevel)
    : _bounds(bounds), _maxBodiesPerNode(maxBodiesPerNode), _maxLevel(maxLevel) {
    // One slot more than the limit, since the body that triggers a split is stored before the
    // split.
    _bodies.reserve(maxBodiesPerNode > 0 ? static_cast<size_t>(maxBodiesPerNode) + 1 : 1);
}

QuadTree::~QuadTree() = default;

// Leaves bodies and children alone, so the node must already be empty, as new and pooled nodes
// are.
void QuadTree::Reset(Rect bounds, QuadTree* parent) {
    _bounds = bounds;
    _parent = parent;
    if (parent) {
        _maxBodiesPerNode = parent->_maxBodiesPerNode;
        _maxLevel = parent->_maxLevel;
        _curLevel = parent->_curLevel + 1;
    } else {
        _maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode;
        _maxLevel = QuadTreePool::_defaultMaxLevel;
        _curLevel = 0;
    }
}

QuadTree* QuadTree::Child(int index) const {
    switch (index) {
    case 0:
        return _childA.get();
    case 1:
        return _childB.get();
    case 2:
        return _childC.get();
    case 3:
        return _childD.get();
    default:
        return nullptr;
    }
}

// Needs a split node. For bounds from (0, 0) to (8, 8) the middle is (4, 4): (4, 4) goes to A, (5,
// 4) to B, (5, 5) to C and (4, 5) to D.
QuadTree& QuadTree::Receiver(Vector2 p) {
    float mx = _bounds.x + _bounds.width / 2, my = _bounds.y + _bounds.height / 2;
    if (p.y <= my) return p.x <= mx ? *_childA : *_childB;
    return p.x > mx ? *_childC : *_childD;
}

void QuadTree::AddBody(IQuadTreeBody* body) {
    if (!body) return;
    QuadTree* node = this;
    while (!node->IsLeaf()) node = &node->Receiver(body->Position());
    node->_bodies.push_back(body);
    // With a limit of 6 the seventh body splits the leaf. At the maximum level a leaf grows freely
    // instead, which also ends the splitting when many bodies share one position.
    if (static_cast<int>(node->_bodies.size()) > node->_maxBodiesPerNode && node->_curLevel < node->_maxLevel)
        node->Split();
}

void QuadTree::Split() {
    float x = _bounds.x, y = _bounds.y, w = _bounds.width / 2, h = _bounds.height / 2;
    _childA = QuadTreePool::GetQuadTree({x, y, w, h}, this);
    _childB = QuadTreePool::GetQuadTree({x + w, y, w, h}, this);
    _childC = QuadTreePool::GetQuadTree({x + w, y + h, w, h}, this);
    _childD = QuadTreePool::GetQuadTree({x, y + h, w, h}, this);
    // Each body is asked for its position again, so one that moved since it was added is sorted by
    // where it is now. AddBody may split a child in turn.
    while (!_bodies.empty()) {
        IQuadTreeBody* body = _bodies.back();
        _bodies.pop_back();
        Receiver(body->Position()).AddBody(body);
    }
}

QuadTree::Bodies& QuadTree::Cache() {
    if (!_entCache) {
        _entCache = std::make_unique<Bodies>();
        _entCache->reserve(64);
    }
    // Clearing keeps the capacity, so repeated queries on one node seldom allocate.
    _entCache->clear();
    return *_entCache;
}

const QuadTree::Bodies& QuadTree::GetBodies(Vector3 point, float radius) {
    return GetBodies(Vector2{point.x, point.z}, radius);
}

const QuadTree::Bodies& QuadTree::GetBodies(Vector2 point, float radius) {
    Bodies& out = Cache();
    QueryCircle(point, radius, out);
    return out;
}

const QuadTree::Bodies& QuadTree::GetBodies(Rect rect) {
    Bodies& out = Cache();
    QueryRect(rect, out);
    return out;
}

// Bounds are tested by the parent before it descends, so the node a query starts on is not tested:
// an unsplit root returns all its bodies, however far away the circle is.
void QuadTree::QueryCircle(Vector2 center, float radius, Bodies& out) const {
    if (IsLeaf()) {
        out.insert(out.end(), _bodies.begin(), _bodies.end());
        return;
    }
    for (const QuadTree* child : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (child->ContainsCircle(center, radius)) child->QueryCircle(center, radius, out);
}

void QuadTree::QueryRect(Rect rect, Bodies& out) const {
    if (IsLeaf()) {
        out.insert(out.end(), _bodies.begin(), _bodies.end());
        return;
    }
    for (const QuadTree* child : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (child->ContainsRect(rect)) child->QueryRect(rect, out);
}

bool QuadTree::ContainsCircle(Vector2 center, float radius) const {
    float hw = _bounds.width / 2, hh = _bounds.height / 2;
    float dx = std::fabs(center.x - (_bounds.x + hw));
    if (dx > hw + radius) return false;
    float dy = std::fabs(center.y - (_bounds.y + hh));
    if (dy > hh + radius) return false;
    // The centre lies level with the box on one axis, so the two distance checks above already
    // decide. Otherwise the nearest point is a corner.
    if (dx <= hw || dy <= hh) return true;
    double ex = static_cast<double>(dx) - hw, ey = static_cast<double>(dy) - hh;
    // For a 4 by 4 box at the origin and a circle at (5, 5) with radius 1, dx and dy are 3 and
    // pass the checks above, but the corner is 1 away on both axes and 2 > 1, so it misses.
    return ex * ex + ey * ey <= static_cast<double>(radius) * radius;
}

bool QuadTree::ContainsRect(Rect rect) const {
    return rect.xMax() > _bounds.xMin() && _bounds.xMax() > rect.xMin() && rect.yMax() > _bounds.yMin() &&
           _bounds.yMax() > rect.yMin();
}

void QuadTree::Clear() {
    // Moving from the pointers leaves them null, which makes this node a leaf again. The pool
    // ignores null, so clearing a leaf works too.
    QuadTreePool::PoolQuadTree(std::move(_childA));
    QuadTreePool::PoolQuadTree(std::move(_childB));
    QuadTreePool::PoolQuadTree(std::move(_childC));
    QuadTreePool::PoolQuadTree(std::move(_childD));
    _bodies.clear();
}

void QuadTree::DrawGizmos(const std::function<void(Vector3, Vector3, Engine::Color)>& line) const {
    if (!line) return;
    for (const QuadTree* child : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (child) child->DrawGizmos(line);
    const Engine::Color cyan{0, 1, 1, 1};
    float x = _bounds.x, y = _bounds.y, w = _bounds.width, h = _bounds.height;
    Vector3 corners[4] = {{x, 0.1f, y}, {x + w, 0.1f, y}, {x + w, 0.1f, y + h}, {x, 0.1f, y + h}};
    // The modulo joins the last corner to the first and closes the outline.
    for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], cyan);
}

} // namespace NoxUtils

#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace NoxUtils {

// A spatial index of points on a plane, for broad-phase queries. Bodies are inserted at their
// position; a node that holds more than `maxBodiesPerNode` bodies splits into four quadrants unless
// it is at `maxLevel`. A query by circle or rectangle returns every body of every leaf the shape
// touches, without testing the bodies themselves: the caller tests exact distances.
//
// The tree does not own its bodies: they must outlive it or the next Clear(). Inner nodes come from
// and go back to QuadTreePool, shared by all trees, so rebuilding a tree every frame does not
// allocate once the pool is warm. There is no removal of single bodies: Clear() and insert again.
// Main thread only.
class QuadTree {
public:
    // Anything that can say where it is.
    class IQuadTreeBody {
    public:
        virtual ~IQuadTreeBody() = default;
        virtual Engine::Vector2 Position() const = 0;
        // Offered to callers that filter results; the tree itself does not read it.
        virtual bool QuadTreeIgnore() const { return false; }
    };
    using Bodies = std::vector<IQuadTreeBody*>;

    // The spare nodes shared by every tree: made 1024 at a time on first use, with the default
    // limits (6 bodies, level 6), and kept up to 1025.
    class QuadTreePool {
    public:
        static constexpr int _maxPoolCount = 1024;
        static constexpr int _defaultMaxBodiesPerNode = 6;
        static constexpr int _defaultMaxLevel = 6;

        // A node for `bounds` one level below `parent`, with the parent's limits.
        static std::unique_ptr<QuadTree> GetQuadTree(Engine::Rect bounds, QuadTree* parent);
        // Clears `tree` and keeps it as a spare while the pool holds at most 1024; drops it otherwise.
        static void PoolQuadTree(std::unique_ptr<QuadTree> tree);
        // Spare nodes now (0 before the first use).
        static size_t Count();

    private:
        static std::deque<std::unique_ptr<QuadTree>>& Pool();
        static bool& Filled();
    };

    // A root at level 0.
    QuadTree(Engine::Rect bounds, int maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode,
             int maxLevel = QuadTreePool::_defaultMaxLevel);
    ~QuadTree();
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    // Stored in the leaf whose quadrant takes its position; a body outside the root's bounds goes
    // to the quadrant on its side of the mid-lines. A point on a mid-line goes to the lower or
    // left side.
    void AddBody(IQuadTreeBody* body);

    // The bodies of every leaf the circle touches (x and z of a 3D point). The list belongs to this
    // node and is overwritten by its next query: copy what you keep.
    const Bodies& GetBodies(Engine::Vector3 point, float radius);
    const Bodies& GetBodies(Engine::Vector2 point, float radius);
    // The same for a rectangle; rectangles that only touch do not overlap.
    const Bodies& GetBodies(Engine::Rect rect);

    bool ContainsCircle(Engine::Vector2 center, float radius) const;
    bool ContainsRect(Engine::Rect rect) const;

    // Gives the children back to the pool and forgets the bodies; bounds, limits and level stay.
    void Clear();

    // The node outlines, children first, as four lines each on the ground plane at height 0.1
    // (x, 0.1, y): handed to `line` for the caller's debug drawing.
    void DrawGizmos(const std::function<void(Engine::Vector3, Engine::Vector3, Engine::Color)>& line) const;

    Engine::Rect Bounds() const { return _bounds; }
    int Level() const { return _curLevel; }
    int MaxLevel() const { return _maxLevel; }
    int MaxBodiesPerNode() const { return _maxBodiesPerNode; }
    QuadTree* Parent() const { return _parent; }
    bool IsLeaf() const { return !_childA; }
    // The quadrants: 0 lower left, 1 lower right, 2 upper right, 3 upper left; none for a leaf.
    QuadTree* Child(int index) const;
    const Bodies& StoredBodies() const { return _bodies; }

private:
    QuadTree* _parent = nullptr;
    Engine::Rect _bounds;
    Bodies _bodies;
    int _maxBodiesPerNode;
    int _maxLevel;
    int _curLevel = 0;
    std::unique_ptr<QuadTree> _childA, _childB, _childC, _childD;
    std::unique_ptr<Bodies> _entCache;

    QuadTree& Receiver(Engine::Vector2 p);
    void Split();
    void QueryCircle(Engine::Vector2 center, float radius, Bodies& out) const;
    void QueryRect(Engine::Rect rect, Bodies& out) const;
    Bodies& Cache();
    // Takes the bounds, parent, limits and level for a node one below `parent` (a root when none).
    void Reset(Engine::Rect bounds, QuadTree* parent);
};

} // namespace NoxUtils

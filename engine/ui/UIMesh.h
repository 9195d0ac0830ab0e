#pragma once
#include "engine/render/DrawList.h"

#include <memory>
#include <vector>

namespace Engine {

class SpritePage;

// The triangles of one graphic in its own local space (relative to its pivot), before
// they are placed on the canvas. Effects such as shadows edit it.
struct UIMesh {
    std::shared_ptr<SpritePage> page; // null for plain colour
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;

    void Clear();
    // An axis-aligned quad from its lower-left to its upper-right corner, with the
    // texture rectangle (u0, v0) top-left to (u1, v1) bottom-right.
    void AddQuad(Vector2 min, Vector2 max, float u0, float v0, float u1, float v1, Color color);
    int AddVertex(Vector2 position, Vector2 uv, Color color);
    void AddTriangle(int a, int b, int c);
    // The summed area of the triangles, for checks and culling.
    float Area() const;
};

} // namespace Engine

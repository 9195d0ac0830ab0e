/*
 * Collects the vertices and triangle indices of one graphic. Each triangle is three entries in the
 * index list, pointing into the vertex list.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace Engine {

void UIMesh::Clear() {
    page.reset();
    vertices.clear();
    indices.clear();
}

// The returned index is what AddTriangle expects.
int UIMesh::AddVertex(Vector2 position, Vector2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<int>(vertices.size()) - 1;
}

void UIMesh::AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void UIMesh::AddQuad(Vector2 min, Vector2 max, float u0, float v0, float u1, float v1, Color color) {
    int base = static_cast<int>(vertices.size());
    // Positions go up in y while v goes down the texture, so the lower edge takes v1. In an empty
    // mesh the triangles are 0, 1, 2 and 0, 2, 3.
    vertices.push_back({{min.x, min.y}, {u0, v1}, color});
    vertices.push_back({{min.x, max.y}, {u0, v0}, color});
    vertices.push_back({{max.x, max.y}, {u1, v0}, color});
    vertices.push_back({{max.x, min.y}, {u1, v1}, color});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

float UIMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                c = vertices[indices[i + 2]].position;
        // Half the cross product; fabs makes the winding irrelevant. Corners (0,0), (0,2), (3,2)
        // give 3.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace Engine

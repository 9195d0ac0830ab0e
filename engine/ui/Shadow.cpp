/*
 * Rebuilds a mesh as a shifted, single-colour copy followed by the untouched original, which
 * therefore draws on top.
 */
#include "engine/ui/Shadow.h"

namespace Engine {

void Shadow::AppendShadow(UIMesh& mesh, const UIMesh& original, Vector2 offset) const {
    int base = static_cast<int>(mesh.vertices.size());
    for (const DrawVertex& v : original.vertices) {
        Color c = m_EffectColor;
        // An effect alpha of 0.5 on a vertex of alpha 0.4 gives 0.2, so the shadow fades with its
        // graphic.
        if (m_UseGraphicAlpha) c.a *= v.color.a;
        mesh.vertices.push_back({v.position + offset, v.uv, c});
    }
    // Indices shift by the vertices already present: with 4 there, index 2 becomes 6.
    for (int i : original.indices) mesh.indices.push_back(base + i);
}

void Shadow::AppendOriginal(UIMesh& mesh, const UIMesh& original) {
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), original.vertices.begin(), original.vertices.end());
    for (int i : original.indices) mesh.indices.push_back(base + i);
}

void Shadow::ModifyMesh(UIMesh& mesh) const {
    if (mesh.indices.empty()) return;
    // A real copy is needed, since the mesh is emptied and then appended to while the original is
    // read.
    UIMesh original = mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    AppendShadow(mesh, original, m_EffectDistance);
    AppendOriginal(mesh, original);
}

} // namespace Engine

/*
 * Rebuilds a mesh as four offset copies followed by the original, which comes last so that it
 * draws over its outline.
 */
#include "engine/ui/Outline.h"

namespace Engine {

void Outline::ModifyMesh(UIMesh& mesh) const {
    if (mesh.indices.empty()) return;
    UIMesh original = mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    Vector2 d = effectDistance();
    for (Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        AppendShadow(mesh, original, offset);
    AppendOriginal(mesh, original);
}

} // namespace Engine

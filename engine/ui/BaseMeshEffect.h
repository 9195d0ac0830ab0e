#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/UIMesh.h"

namespace Engine {

// A component that edits the triangles of the graphic on its object before they are
// drawn (shadows, outlines). Effects run in the order they sit on the object.
class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
};

} // namespace Engine

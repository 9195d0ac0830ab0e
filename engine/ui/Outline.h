#pragma once
#include "engine/ui/Shadow.h"

namespace Engine {

// Four shadows, one towards each diagonal, so the graphic gets an outline of the
// effect colour and about the effect distance.
class Outline : public Shadow {
public:
    void ModifyMesh(UIMesh& mesh) const override;
};

} // namespace Engine

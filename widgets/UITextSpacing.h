#pragma once
#include "engine/ui/BaseMeshEffect.h"

namespace NoxUtils {

// Spreads the characters of the text on its object apart by a fixed letter spacing, keeping
// the text's horizontal alignment: left-aligned lines grow to the right, centred ones both
// ways, right-aligned ones to the left. Put it before other effects (shadows, outlines) on the
// object, so that they copy the spaced text.
class UITextSpacing : public Engine::BaseMeshEffect {
public:
    enum class HorizontalAlignmentType { Left = 0, Center = 1, Right = 2 };

    float Spacing = 1; // extra distance between neighbouring characters, in the text's units

    // How far character `c` of a line of `count` characters moves right.
    static float Offset(HorizontalAlignmentType alignment, float spacing, int c, int count);

    void ModifyMesh(Engine::UIMesh& mesh) const override;
};

} // namespace NoxUtils

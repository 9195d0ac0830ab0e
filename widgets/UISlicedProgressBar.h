#pragma once
#include "engine/core/Behaviour.h"

namespace NoxUtils {

// A bar whose width is its progress of maxWidth, growing from its left edge. A sliced
// picture cannot be narrower than its borders, so a bar that shows anything is at least
// minWidthHide wide; 0 hides it.
class UISlicedProgressBar : public Engine::Behaviour {
public:
    float maxWidth = 256;
    float minWidthHide = 8;

    void Awake() override;

    float progress() const { return _progress; }
    // Clamped to [0, 1].
    void SetProgress(float value);
    void Refresh();

private:
    float _progress = 1;
};

} // namespace NoxUtils

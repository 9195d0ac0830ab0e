#pragma once

namespace NoxUtils {

// The opening and closing motions of a window, as UIBase plays them. The widget kit's
// UIPopAnimate is the one that implements it; the window base only knows this face of it.
class IUIPopAnimator {
public:
    virtual ~IUIPopAnimator() = default;
    virtual void OnPlayAnimationIn() = 0;
    virtual void OnPlayAnimationOut() = 0;
};

} // namespace NoxUtils

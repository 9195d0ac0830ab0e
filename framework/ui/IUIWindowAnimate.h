#pragma once

namespace NoxUtils {

// A window with its own entering and leaving motions.
class IUIWindowAnimate {
public:
    virtual ~IUIWindowAnimate() = default;
    virtual void AnimateEnter() = 0;
    virtual void AnimateExit() = 0;
};

} // namespace NoxUtils

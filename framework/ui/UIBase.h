#pragma once
#include "engine/core/Behaviour.h"
#include "framework/ui/IUIMessageTarget.h"

namespace NoxUtils {

// A window with a small life cycle: Init redraws it and plays its entering motion, Close
// plays its leaving motion. The motions are those of the pop-up animator on the same
// object, when it has one. Windows derive from it; it is never used on its own.
class UIBase : public Engine::Behaviour, public IUIMessageTarget {
public:
    virtual void Close();
    virtual void Refresh() {}

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;

    virtual void AnimateEnter();
    virtual void AnimateExit();
    virtual void Init();
};

} // namespace NoxUtils

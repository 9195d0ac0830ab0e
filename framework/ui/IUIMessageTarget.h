#pragma once

namespace Engine {
class RectTransform;
class Toggle;
} // namespace Engine

namespace NoxUtils {

// What a window answers when UIManager::AddBtnListener or AddToggleListener wired its
// controls: every component on the window's root object that implements it is told, and
// tells the controls apart by their object names. A window overrides what it uses.
class IUIMessageTarget {
public:
    virtual ~IUIMessageTarget() = default;
    // A button at or below the window was clicked; `trsTarget` is that button's transform.
    virtual void OnBtnClick(Engine::RectTransform& /*trsTarget*/) {}
    // A toggle at or below the window changed; read its new value from the toggle.
    virtual void OnToggle(Engine::Toggle& /*toggle*/) {}
};

} // namespace NoxUtils

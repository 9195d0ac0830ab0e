#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElementInterface.h"

namespace Engine {

// Sizes given by hand to an object in a layout group, over what its graphic or group
// would say (-1 leaves one unset), or taking it out of the layout altogether.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool value) { m_IgnoreLayout = value; }
    void SetMinWidth(float v) { m_MinWidth = v; }
    void SetPreferredWidth(float v) { m_PreferredWidth = v; }
    void SetFlexibleWidth(float v) { m_FlexibleWidth = v; }
    void SetMinHeight(float v) { m_MinHeight = v; }
    void SetPreferredHeight(float v) { m_PreferredHeight = v; }
    void SetFlexibleHeight(float v) { m_FlexibleHeight = v; }

    float minWidth() const override { return m_MinWidth; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int layoutPriority() const override { return 1; }

private:
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1, m_PreferredWidth = -1, m_FlexibleWidth = -1;
    float m_MinHeight = -1, m_PreferredHeight = -1, m_FlexibleHeight = -1;
};

} // namespace Engine

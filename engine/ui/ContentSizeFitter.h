#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutController.h"

namespace Engine {

// Sizes its own rectangle to what its object asks for as a layout element (its text,
// its picture or its layout group): the minimum or the preferred size, per axis.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_Fit[0]; }
    void SetHorizontalFit(FitMode m) { m_Fit[0] = m; }
    FitMode verticalFit() const { return m_Fit[1]; }
    void SetVerticalFit(FitMode m) { m_Fit[1] = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode m_Fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace Engine

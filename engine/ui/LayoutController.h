#pragma once

namespace Engine {

// A component that places or sizes rectangles (layout groups, size fitters). The UI
// system runs every registered controller each frame before ray casts and drawing:
// first all horizontal passes, parents before children, then all vertical passes.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rectangle; it runs before the others on its object.
class ILayoutSelfController : public ILayoutController {};

} // namespace Engine

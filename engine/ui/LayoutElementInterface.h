#pragma once

namespace Engine {

// What a component says about the size its object would like in a layout. A negative
// value has no say. Among the components of one object the highest priority with a say
// wins, and at equal priority the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

} // namespace Engine

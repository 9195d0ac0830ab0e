#pragma once

// A hook for a component on an object kept by an InstancePool: told when the object is taken
// and when it is returned.
class IPoolRecycle {
public:
    virtual ~IPoolRecycle() = default;
    virtual void OnRecycleGet() = 0;
    virtual void OnRecyclePut() = 0;
};

#pragma once

namespace NoxUtils {

// A part of the interface that sets itself up, closes and redraws its contents.
class IUIBase {
public:
    virtual ~IUIBase() = default;
    virtual void Init() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};

} // namespace NoxUtils

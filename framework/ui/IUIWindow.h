#pragma once

namespace NoxUtils {

// A window that opens, closes and redraws its contents.
class IUIWindow {
public:
    virtual ~IUIWindow() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Refresh() = 0;
};

} // namespace NoxUtils

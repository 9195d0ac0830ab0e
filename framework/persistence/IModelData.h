#pragma once

namespace NoxUtils {

// A data model kept in ModelDataManager.
class IModelData {
public:
    virtual ~IModelData() = default;
    virtual void Init() = 0;
};

} // namespace NoxUtils

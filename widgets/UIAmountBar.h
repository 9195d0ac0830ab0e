#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

class UISwitchChild;

// A bar made of a row of unit slots: `maxCount` slots shown, the first `curCount` of them
// filled, the bar as wide as its slots need.
class UIAmountBar : public Engine::Behaviour {
public:
    Engine::Ref<UISwitchChild> amountSwitchChild; // the row of slots
    Engine::Ref<UISwitchChild> indexSwitchChild;  // the filled slots
    float minWidth = 100;
    float offsetWidth = 40; // width per slot
    int maxCountLimit = 10;

    void OnCloned(const Engine::CloneMap& map) override;

    int maxCount() const { return _maxCount; }
    // Clamped to [0, maxCountLimit]; shows that many slots and sizes the bar.
    void SetMaxCount(int value);
    int curCount() const { return _curCount; }
    // Clamped to [0, maxCount].
    void SetCurCount(int value);
    void UpdateCurCountChange(int count);
    // The world position of slot `index`, or (0, 0, 0) without a row.
    Engine::Vector3 GetChildPosition(int index) const;

private:
    int _maxCount = 10;
    int _curCount = 10;
};

} // namespace NoxUtils

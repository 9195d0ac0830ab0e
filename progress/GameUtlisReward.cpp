#include <array>

#include "model/GameUtlis.h"
#include "progress/GameData.h"

namespace Block {

float GameUtlis::GetRewardGem(int desNum) {
    if (desNum <= 0) return 0;
    const float full = 15.f * static_cast<float>(desNum) - 5.f;
    GameData& data = GameData::Instance();
    if (!data.isTriggerLittleDiamond() || data.diamondChangeArray.empty()) return full;

    const float T = static_cast<float>(data.diamondChangeArray.back().diamondNum);
    const float r = data.DiamondNum() / T;
    if (r > 0.8f) {
        if (r < 0.9f) return 1;
        if (r < 0.99f) return 0.1f;
        return 0;
    }
    // Up to 80 % of the last price the reward slides from the full amount down to the 1 that the
    // next band pays, so the count keeps climbing ever more slowly towards the last step.
    return 1 + (full - 1) * (1 - r / 0.8f);
}

} // namespace Block

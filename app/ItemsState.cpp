/*
 * Registers the item counts and the diamonds as state fields, read afresh from GameData whenever
 * the state is asked for.
 */
#include "app/ItemsState.h"

#include "core/run/GameManager.h"
#include "progress/GameData.h"

#include <cmath>

namespace App {

void AddItemsStateFields(AutomationRunner& runner) {
    runner.AddStateField("items", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt; // not in the main scene
        const Block::GameData& data = Block::GameData::Instance();
        return Json{{"remove", data.removeItem.Num()},
                    {"turn", data.rotateItem.Num()},
                    {"renew", data.resetItem.Num()}};
    });
    runner.AddStateField("diamonds", []() -> std::optional<Json> {
        if (!Block::GameManager::Instance) return std::nullopt;
        // 12.0 is given as 12 and 2.5 stays 2.5. The 1e9 bound keeps the cast well inside long
        // long and leaves larger or infinite values as floats.
        const float diamonds = Block::GameData::Instance().DiamondNum();
        // A whole count reads as a whole number.
        if (diamonds == std::floor(diamonds) && std::fabs(diamonds) < 1e9f)
            return Json(static_cast<long long>(diamonds));
        return Json(diamonds);
    });
}

} // namespace App

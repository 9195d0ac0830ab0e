#pragma once
#include "app/AutomationRunner.h"

namespace App {

// The "state" fields of the reward layer: "signIn", "tasks", "exchange", "exchangeBalance" and
// "redPacket".
void AddRewardsStateFields(AutomationRunner& runner);

} // namespace App

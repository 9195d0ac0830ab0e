#pragma once
#include "app/AutomationRunner.h"

namespace App {

// Adds the state fields "items" ({"remove", "turn", "renew"}: the player's item counts) and
// "diamonds"; both are absent outside the main scene.
void AddItemsStateFields(AutomationRunner& runner);

} // namespace App

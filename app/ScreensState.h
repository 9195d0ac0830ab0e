#pragma once
#include <string>
#include <vector>

#include "app/AutomationRunner.h"

namespace App {

// The class names of the screens and windows shown now, in their drawing order: of every active
// direct child of the window manager's container, its game components (namespace Block) whose
// names begin "Ui" or "UI". Empty outside a scene with a window manager.
std::vector<std::string> ShownScreenNames();

// Adds the state fields "screens" (ShownScreenNames), "tip" (the state tip's text while it
// shows, else null) and "best" (the stored best score); absent outside the main scene.
void AddScreensStateFields(AutomationRunner& runner);

} // namespace App

#pragma once
#include "app/GameHooks.h"

namespace App {

// How Plintor plugs into the app: its scenes, the scene it opens with, and its part of
// the automation protocol.
GameHooks MakeGameHooks();

} // namespace App

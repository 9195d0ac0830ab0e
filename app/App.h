#pragma once
#include "app/GameHooks.h"

namespace App {

// The whole program: reads the command line, starts the engine and plays in a window or
// headless until the run ends. Returns the process's exit code.
int Run(int argc, const char* const* argv, const GameHooks& hooks = {});

} // namespace App

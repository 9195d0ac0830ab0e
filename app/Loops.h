#pragma once
#include "app/GameHooks.h"
#include "app/Options.h"

namespace App {

class Session;
class ScriptReader;

// The two ways to run the game, one file each. Both return the exit code.

// Fixed 1/60 s steps, no window: runs the script, or --frames / --seconds (one frame when
// neither is given), and draws only for screenshots.
int RunHeadless(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader* script);
// A window, stepped with the real frame time, waiting for events while nothing moves.
int RunWindow(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader* script);

// The frame budget of --frames / --seconds, or -1 for none.
int FrameLimit(const AppOptions& options);
// Writes one automation answer on stdout and flushes it.
void PrintAnswer(const std::string& answer);

} // namespace App

#pragma once
#include "app/GameHooks.h"
#include "app/Options.h"

#include <functional>
#include <optional>

namespace App {

class Session;
class SessionStart;
class ScriptReader;

// The two ways to run the game, one file each. Both return the exit code.

// Fixed 1/60 s steps, no window: runs the script, or --frames / --seconds (one frame when
// neither is given), and draws only for screenshots.
int RunHeadless(const AppOptions& options, const GameHooks& hooks, Session& session, ScriptReader* script);
// A window, stepped with the real frame time, waiting for events while nothing moves. The window
// opens while `start` builds the game; `firstFrameAt` is when the first frame began, once the
// game is joined, where the building thread stepped and listed it already. `joined` runs once the
// game's thread is done.
int RunWindow(const AppOptions& options, const GameHooks& hooks, SessionStart& start,
              const std::optional<double>& firstFrameAt, ScriptReader* script,
              const std::function<void()>& joined);

// The frame budget of --frames / --seconds, or -1 for none.
int FrameLimit(const AppOptions& options);
// Writes one automation answer on stdout and flushes it.
void PrintAnswer(const std::string& answer);

} // namespace App

#pragma once
#include "model/Board.h"
#include "model/SavedRun.h"

#include <optional>
#include <string_view>

namespace Block {

// Keeps the run in progress in the preference store, so that a run survives the app being
// killed. The run is written after every change that matters (a placement with its clearing
// and score, an item used, a revive, a level passed) under one key; the store writes the
// frame's changes in one atomic file, so the save always matches the item counts and
// everything else stored with it. A run that reached its settlement or was left through the
// home button has no save.
class RunSave {
public:
    static constexpr std::string_view kKey = "SavedRun";

    // From now on the current run is saved (a run starts or continues).
    static void Open();
    // The run is over (settled or left): nothing more is saved and the save goes.
    static void Close();
    static bool IsOpen() { return s_open; }
    // Nothing more is saved, and the save stays for the next start (the scene ends).
    static void Suspend() { s_open = false; }
    // Writes the current run. The cells of `leaving` (squares that a blast already paid for
    // takes away in a moment) are written empty. Nothing happens while no run is open.
    static void Save(Board::Mask leaving = 0);
    // The current run as it would be saved, or nothing outside the main scene.
    static std::optional<SavedRun> Take(Board::Mask leaving = 0);
    // The saved run when the store holds one that reads back. One that does not is dropped
    // with a warning, so the player starts fresh.
    static std::optional<SavedRun> Read();
    static bool Exists() { return Read().has_value(); }

private:
    static inline bool s_open = false;
};

} // namespace Block

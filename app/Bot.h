#pragma once
#include "app/AutomationRunner.h"

#include <functional>
#include <vector>

namespace App {

// What the bot saw right after one of its placements had been handled, for checks that watch
// a long session. Line points reach the score when their flying number lands, about 1.5 s
// after the placement, so the latest clears may not be in `score` yet.
struct BotPlacement {
    int run = 0;           // 1 for the first run
    int placement = 0;     // placements so far in this run
    int lines = 0;         // lines this placement cleared
    int score = 0;         // the run's score as the game shows it
    int squaresPlaced = 0; // this run
    struct Clear {
        int points = 0; // of the scoring table
        int age = 0;    // frames since the placement that made it
    };
    std::vector<Clear> clears; // every clearing placement of this run, oldest first
    Json board;                // the board's colour states, 8 rows of 8, -1 for an empty cell
};

// A player that plays whole runs through the pointer, as a finger would: it taps the home
// screen's play button, drags pieces (see DragPiece), uses the three items when it holds
// them, takes the revive and leaves the settlement for the home screen or a new run. It reads
// the game's state to decide; it never calls the game to act.
class Bot {
public:
    explicit Bot(AutomationRunner& runner) : m_runner(runner) {}

    // Called after every placement.
    std::function<void(const BotPlacement&)> onPlacement;

    // Plays `runs` runs and gives the summary: runs, placements, lines, meanScore,
    // bestScore, itemsUsed {remove, turn, renew}, revives, placementsPerSecond, error. A run
    // whose final score is not its squares plus its line points is an error too.
    Json Play(int runs);

private:
    AutomationRunner& m_runner;
};

// The --bot entry: plays `runs` runs, prints the summary as one JSON line on stdout and
// returns 0, or 1 when the bot met an error.
int RunBot(int runs, AutomationRunner& runner);

} // namespace App

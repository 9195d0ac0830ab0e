#pragma once
#include "engine/core/Event.h"

#include <string_view>

namespace Block {

// The colour-blind switch: while it is on, every square carries the mark of its colour state
// (a ring, a square, a triangle, a plus, a diamond, a star), so no two states are told apart by
// colour alone. Kept in the preference store under "ColourMarks" (0 off, 1 on; off by default).
class ColourMarks {
public:
    static constexpr std::string_view kKey = "ColourMarks";

    static bool On();
    // Stores the switch and tells the listeners when it changed.
    static void Set(bool on);
    // Raised with the new value after every change, so the shown squares can redraw.
    static Engine::Event<bool>& Changed();
};

} // namespace Block

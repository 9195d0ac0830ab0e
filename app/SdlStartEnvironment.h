#pragma once
#include <string>
#include <vector>

namespace App {

// Two things SDL does while it starts that cost a window its first frame and give this game
// nothing, skipped through the variables the libraries below SDL read, for SDL's start alone:
// - With no session bus to reach (no DBUS_SESSION_BUS_ADDRESS and no bus socket in
//   XDG_RUNTIME_DIR), the bus library tries to start one: it forks and looks for a launcher in
//   every folder of PATH. DBUS_SESSION_BUS_ADDRESS names no bus for the start, so SDL goes on
//   without one, as it would after the launch failed.
// - The X input method SDL opens reads the locale's whole table of compose sequences (thousands
//   of lines). The game takes no typed text, so XCOMPOSEFILE points it at an empty one.
// A variable the user set is left as it is. Restore() removes what was set, so that nothing
// started later (the sound system, a browser opened for a page) sees it; the destructor does
// too. Construct it before other threads run: adding variables is not safe beside them.
class SdlStartEnvironment {
public:
    SdlStartEnvironment();
    ~SdlStartEnvironment();
    SdlStartEnvironment(const SdlStartEnvironment&) = delete;
    SdlStartEnvironment& operator=(const SdlStartEnvironment&) = delete;

    void Restore();
    // The variables it set (for the log and tests).
    const std::vector<std::string>& set() const { return m_set; }

private:
    void SetIfUnset(const char* name, const char* value);

    std::vector<std::string> m_set;
};

} // namespace App

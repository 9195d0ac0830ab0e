#pragma once
#include "engine/platform/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

// The game's calendar, which support and tests can set. Real time (Seconds) comes from the clock
// underneath. The calendar follows that clock's calendar, moved by what Advance added, until
// Start fixes it at a local time; from then on it runs only as the game steps it (Step) and
// as Advance moves it, in a window and headless alike. Main thread only.
class GameCalendar : public Clock {
public:
    explicit GameCalendar(std::shared_ptr<Clock> base = std::make_shared<SystemClock>());

    double Seconds() const override { return m_Base->Seconds(); }
    DateTime Now() const override;

    // The calendar stands at this local moment of the machine's zone.
    void Start(const DateTime& local);
    bool started() const { return m_Started; }
    // The game ran for `seconds`: a started calendar moves with it.
    void Step(double seconds);
    // Moves the calendar forward by `seconds` (negative values are refused by the caller).
    void Advance(double seconds);

    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS", a real date and time of day; nothing otherwise.
    static std::optional<DateTime> ParseLocalTime(std::string_view text);

    // The installed calendar, or null when Clock::Current() is another kind of clock.
    static GameCalendar* Installed();

private:
    std::shared_ptr<Clock> m_Base;
    bool m_Started = false;
    double m_Unix = 0;     // a started calendar: its unix time, fractional so frames add up
    double m_Advanced = 0; // an unstarted calendar: seconds ahead of the clock underneath
};

// The unix time of a local calendar moment in the zone of this machine.
std::int64_t UnixFromLocal(const DateTime& local);

} // namespace Engine

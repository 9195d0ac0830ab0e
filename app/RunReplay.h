#pragma once
#include "app/Options.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace App {

class Session;

// --replay FILE: plays a recording of --record back. The recording's seed, calendar start,
// language and store make the start the same; its pointer events reach the game at the frames
// they were recorded at (live input is ignored) and its frame steps are repeated, so the run
// reaches the same board, score and store. At the end the outcome is compared with the
// recording's last line.
class RunReplay {
public:
    // Reads FILE, or nothing with the reason in `problem` (unreadable, not a recording, a
    // malformed line).
    static std::unique_ptr<RunReplay> Load(const std::filesystem::path& file, std::string* problem);

    // Puts the recording's start-up options into `options`.
    void Apply(AppOptions& options) const;
    // The store the recording started from.
    const nlohmann::json& store() const { return m_store; }
    // Drives the session's frames from now on.
    void Attach(Session& session);
    // The frames to step: the recorded run's, or up to the last recorded event when the
    // recording was cut short.
    int frames() const { return m_frames; }
    bool complete() const { return m_end.has_value(); }
    // Compares `outcome` with the recorded one: a JSON line for stdout, and whether they match
    // (true without a recorded end, with "compared": false).
    std::pair<nlohmann::json, bool> Compare(const nlohmann::json& outcome) const;

private:
    struct Event {
        int frame = 0;
        enum Kind { Pointer, Clock, Step } kind = Pointer;
        Engine::PointerAction action = Engine::PointerAction::Move;
        Engine::Vector2 position;
        int pointerId = 0;
        double seconds = 0;        // Clock
        float dt = 0, realDt = -1; // Step
    };

    void BeforeFrame(int frame, float& dt, float& realDt);

    nlohmann::json m_header;
    nlohmann::json m_store;
    std::vector<Event> m_events; // by frame, in recorded order
    std::optional<nlohmann::json> m_end;
    int m_frames = 0;
    size_t m_next = 0;
    Session* m_session = nullptr;
};

} // namespace App

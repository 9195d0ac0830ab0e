#pragma once
#include "app/Options.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class Session;

// --record FILE: writes what a run needs to be played again, one JSON object a line. The first
// line holds the seed, the start-up options and the store as the run starts; then every
// pointer event with the frame it reached the game in, every move of the calendar by the
// automation's "clock", and every frame whose step was not the fixed 1/60 s (a window's
// frames); the last line, once the run ends by itself, the frames it ran and what it reached
// (board, run counters, store). Each line is flushed as it is written, so a recording of a run
// that was killed plays back as far as it went.
class RunRecorder {
public:
    static constexpr int kFormat = 1;

    // Opens FILE for writing, or nothing with the reason in `problem`.
    static std::unique_ptr<RunRecorder> Open(const std::filesystem::path& file, std::string* problem);
    ~RunRecorder();

    // The first line. Call once the store is open and before the session steps.
    void Begin(const AppOptions& options, const nlohmann::json& store, std::uint32_t seed);
    // Follows the session from now on: its frames and the pointer events they take.
    void Attach(Session& session);
    // The automation moved the calendar forward before the next frame.
    void Clock(double seconds);
    // The last line: the frames the run took and what it reached. Lets go of the session.
    void End(const nlohmann::json& outcome);
    // Lets go of the session (before it ends) without writing an end.
    void Detach();

    // The recorder of this run, or null.
    static RunRecorder* Active() { return s_active; }

private:
    explicit RunRecorder(std::ofstream out) : m_out(std::move(out)) {}
    void Write(const nlohmann::json& line);
    void BeforeFrame(int frame, float dt, float realDt);

    std::ofstream m_out;
    Session* m_session = nullptr;
    static inline RunRecorder* s_active = nullptr;
};

} // namespace App

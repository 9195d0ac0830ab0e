#pragma once
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace App {

using Json = nlohmann::ordered_json;

// What the automation runner needs from the loop that runs it.
class AutomationHost {
public:
    virtual ~AutomationHost() = default;
    // Runs one frame of 1/60 s. False when the run has ended (a quit or the frame limit).
    virtual bool StepFrame() = 0;
    // Draws the current frame and writes it as a PNG; false (logged) on failure.
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    // Ends the run after the current command.
    virtual void Quit() = 0;
};

// A command that cannot be carried out; its message becomes the {"error": …} answer.
class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs automation commands: one JSON object per line in, exactly one JSON line out per
// command, in order. The engine's commands are built in; the game adds its own and adds
// fields to "state".
class AutomationRunner {
public:
    // Gets the parsed command line; returns the answer or throws AutomationError.
    using Handler = std::function<Json(const Json& command, AutomationRunner& runner)>;
    // A "state" field, or nothing while the part of the game behind it does not exist.
    using StateField = std::function<std::optional<Json>()>;

    explicit AutomationRunner(AutomationHost& host);

    // Told of every move of the calendar by the "clock" command (a recording keeps them).
    static inline std::function<void(double seconds)> clockMoved;

    void AddCommand(const std::string& name, Handler handler); // replaces one of that name
    void AddStateField(const std::string& name, StateField field);

    // The answer to one line, or nothing for a blank line.
    std::optional<std::string> HandleLine(std::string_view line);
    Json Execute(const Json& command);
    bool quitRequested() const { return m_quit; }

    // --- building blocks for commands (a game's "dragpiece" drags through these)
    void StepFrames(int frames); // throws AutomationError when the run ends on the way
    // Queues one pointer change and runs one frame so it lands on its own.
    void Pointer(Engine::PointerAction action, Engine::Vector2 canvasPosition);
    // Down on `from`, moves along the straight line once a frame for `seconds`, up on `to`.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, float seconds);

    // Field readers that throw AutomationError naming the missing or malformed field.
    static double NumberField(const Json& command, const char* name);
    // A canvas coordinate: a number within kMaxCoordinate of the centre.
    static float CoordinateField(const Json& command, const char* name);
    static std::string StringField(const Json& command, const char* name);
    static Engine::Vector2 PointField(const Json& command, const char* name);

    AutomationHost& host() { return m_host; }

private:
    Json Tap(const Json& command);
    Json Tree() const;
    Json State() const;

    AutomationHost& m_host;
    std::map<std::string, Handler, std::less<>> m_commands;
    std::vector<std::pair<std::string, StateField>> m_stateFields;
    bool m_quit = false;
};

// The most frames one command may step (about 19 days of game time) and the longest duration (about
// 11.5 days): larger counts and durations are refused, not cut or wrapped.
inline constexpr int kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 1'000'000;
// How far from the canvas centre a pointer position may be (the canvas is 1080 x 1920).
inline constexpr double kMaxCoordinate = 1e6;

// Frames of 1/60 s that cover `seconds` (rounded to the nearest frame), at most kMaxFrames.
int FramesFor(double seconds);

} // namespace App

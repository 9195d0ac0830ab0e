/*
 * Takes automation commands as lines of JSON, runs them against the live scenes and gives back one
 * JSON answer for each line that is not blank. A line is parsed, its "cmd" looks up a handler in
 * the command table, and the handler reads its fields, then steps frames or queues pointer changes
 * through the shared host. Game time advances by the host's frames, so a command that waits or
 * drags returns after its last frame has run. Helpers at any depth report trouble by throwing
 * AutomationError, which Execute turns into the answer.
 */
#include "app/AutomationRunner.h"
#include "engine/platform/GameCalendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/json/LimitedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace App {

using Engine::PointerAction;
using Engine::Vector2;

namespace {

// Canvas numbers to two decimals: float noise (539.99994) helps no reader of the answers.
double Tidy(float v) {
    // 539.99994 becomes 53999.994, rounds to 54000 and comes out as 540.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

Json Ok() {
    return Json{{"ok", true}};
}

// Takes the extremes of all four corners instead of two opposite ones, so a rotated or mirrored
// object still gives the upright box that encloses it.
Engine::Rect CanvasRect(const Engine::GameObject& object) {
    Engine::Vector3 corners[4];
    object.transform().GetWorldCorners(corners);
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Engine::Rect::MinMax(x0, y0, x1, y1);
}

// Lists a parent before its children in one flat array; the nesting survives only in "path", such
// as "Root/Panel/Button". Inactive objects are listed too, marked by "active".
void AddTree(const Engine::GameObject& object, const std::string& parentPath, Json& out) {
    std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    Engine::Rect r = CanvasRect(object);
    Json entry{{"name", object.name()},
               {"path", path},
               {"active", object.activeInHierarchy()},
               {"rect", {Tidy(r.x), Tidy(r.y), Tidy(r.width), Tidy(r.height)}}};
    if (auto* text = object.GetComponent<Engine::Text>()) entry["text"] = text->text();
    out.push_back(std::move(entry));
    for (const auto& child : object.children()) AddTree(*child, path, out);
}

} // namespace

int FramesFor(double seconds) {
    // The negated test sends NaN here as well as zero and negative durations.
    if (!(seconds > 0)) return 0;
    // The cap comes before the conversion: below it the product stays under 60,000,000, which fits
    // an int. For example, 0.5 s gives 30 frames and 0.01 s (0.6 of a frame) gives 1.
    if (seconds >= kMaxSeconds) return kMaxFrames;
    return static_cast<int>(std::llround(seconds * 60.0));
}

namespace {

// A duration field: 0 up to the longest a command may run.
double SecondsField(const Json& command, const char* name) {
    double seconds = AutomationRunner::NumberField(command, name);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(seconds >= 0 && seconds <= kMaxSeconds))
        throw AutomationError(fmt::format("'{}' must be from 0 to {} seconds", name, kMaxSeconds));
    return seconds;
}

} // namespace

// Registers the built-in commands. Each handler is given the runner as an argument instead of
// capturing it, and a later AddCommand of the same name takes a built-in's place.
AutomationRunner::AutomationRunner(AutomationHost& host) : m_host(host) {
    AddCommand("wait", [](const Json& c, AutomationRunner& r) {
        r.StepFrames(FramesFor(SecondsField(c, "seconds")));
        return Ok();
    });
    AddCommand("frames", [](const Json& c, AutomationRunner& r) {
        double n = NumberField(c, "n");
        // 2.0 passes and 2.5 does not; the range test also keeps the cast to int below within
        // bounds.
        if (!(n >= 0 && n <= kMaxFrames) || n != std::floor(n))
            throw AutomationError(
                fmt::format("'n' must be a whole number of frames from 0 to {}", kMaxFrames));
        r.StepFrames(static_cast<int>(n));
        return Ok();
    });
    const std::pair<const char*, PointerAction> pointerCommands[] = {
        {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
    // One handler body serves all three commands. The action is captured by value because the
    // table it comes from is gone once the constructor returns.
    for (const auto& command : pointerCommands)
        AddCommand(command.first, [action = command.second](const Json& c, AutomationRunner& r) {
            // Braces evaluate left to right, so when both fields are bad the answer names 'x'.
            Vector2 p{CoordinateField(c, "x"), CoordinateField(c, "y")};
            r.Pointer(action, p);
            return Ok();
        });
    AddCommand("tap", [](const Json& c, AutomationRunner& r) { return r.Tap(c); });
    AddCommand("drag", [](const Json& c, AutomationRunner& r) {
        // Both points and the duration are read before Drag starts, so a bad field is refused with
        // no press left down.
        Vector2 from = PointField(c, "from"), to = PointField(c, "to");
        r.Drag(from, to, static_cast<float>(SecondsField(c, "seconds")));
        return Ok();
    });
    AddCommand("tree", [](const Json&, AutomationRunner& r) { return r.Tree(); });
    AddCommand("prefs", [](const Json&, AutomationRunner&) {
        return Json{{"prefs", Engine::PlayerPrefs::Current()->ToJson()}};
    });
    AddCommand("screenshot", [](const Json& c, AutomationRunner& r) {
        std::string file = StringField(c, "file");
        if (file.empty()) throw AutomationError("'file' must not be empty");
        if (!r.host().Screenshot(file)) throw AutomationError("could not write the screenshot " + file);
        return Ok();
    });
    // The calendar moves on at once; the next frame sees the new time.
    AddCommand("clock", [](const Json& c, AutomationRunner&) {
        double seconds = NumberField(c, "advance");
        if (!(seconds >= 0) || !std::isfinite(seconds) || seconds > 1e10)
            throw AutomationError("'advance' must be a number of seconds, 0 or more");
        Engine::GameCalendar* calendar = Engine::GameCalendar::Installed();
        if (!calendar) throw AutomationError("this run has no calendar that can be moved");
        calendar->Advance(seconds);
        // Told after the calendar has moved, so a refused advance is not reported. An advance of 0
        // is.
        if (clockMoved) clockMoved(seconds);
        return Ok();
    });
    AddCommand("quit", [](const Json&, AutomationRunner& r) {
        // The flag is what quitRequested() reports to the caller; the host is told as well, and
        // this command still gets its answer.
        r.m_quit = true;
        r.host().Quit();
        return Ok();
    });
    AddCommand("state", [](const Json&, AutomationRunner& r) { return r.State(); });
}

void AutomationRunner::AddCommand(const std::string& name, Handler handler) {
    m_commands[name] = std::move(handler);
}

// A replaced field keeps its place in the list, so the order of fields in the "state" answer is
// that of first registration.
void AutomationRunner::AddStateField(const std::string& name, StateField field) {
    for (auto& entry : m_stateFields)
        if (entry.first == name) {
            entry.second = std::move(field);
            return;
        }
    m_stateFields.emplace_back(name, std::move(field));
}

// An empty line counts as blank too. The unsigned char parameter matters: std::isspace is
// undefined for the negative values a plain char can hold.
std::optional<std::string> AutomationRunner::HandleLine(std::string_view line) {
    if (std::all_of(line.begin(), line.end(), [](unsigned char ch) { return std::isspace(ch); }))
        return std::nullopt;
    Json answer;
    // Depth is measured on the raw text, so a line nested too deeply is answered without being
    // parsed at all.
    if (Engine::JsonNesting(line, Engine::kMaxJsonDepth) > Engine::kMaxJsonDepth) {
        answer = Json{
            {"error", fmt::format("not a JSON line: it nests deeper than {} levels", Engine::kMaxJsonDepth)}};
    } else {
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw,
        // which would escape from here.
        Json command = Json::parse(line, nullptr, false);
        answer = command.is_discarded() ? Json{{"error", "not a JSON line"}} : Execute(command);
    }
    // An indent of -1 keeps the answer on one line. Bytes that are not valid UTF-8, for instance
    // in an object's name, are replaced; the default would throw, and this call is outside
    // Execute's try.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Also the entry for code that already holds a parsed command. A failed command is not rolled
// back: frames stepped and pointer changes queued before the throw stay done.
Json AutomationRunner::Execute(const Json& command) {
    try {
        if (!command.is_object()) throw AutomationError("a command is a JSON object");
        std::string name = StringField(command, "cmd");
        auto it = m_commands.find(name);
        if (it == m_commands.end()) throw AutomationError("unknown command '" + name + "'");
        // The level is tested first so that the command is not serialised for a message nobody
        // would see.
        if (spdlog::should_log(spdlog::level::debug)) spdlog::debug("automation: {}", command.dump());
        return it->second(command, *this);
    } catch (const AutomationError& e) {
        return Json{{"error", e.what()}};
    } catch (const Json::exception& e) {
        return Json{{"error", std::string("malformed command: ") + e.what()}};
    }
}

// Zero frames is a valid request and does nothing. Frames run before the run ended stay counted.
void AutomationRunner::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!m_host.StepFrame()) throw AutomationError("the run ended before the command finished");
}

void AutomationRunner::Pointer(PointerAction action, Vector2 canvasPosition) {
    Engine::Input::QueuePointer(action, canvasPosition);
    StepFrames(1);
}

// At least one move is made, so a drag of 0 s still reaches its target. A drag of 0.5 s takes 32
// frames: one down, 30 moves and one up. The fraction runs from 1/30 to 30/30, so the last move
// lies on the target before the release.
void AutomationRunner::Drag(Vector2 from, Vector2 to, float seconds) {
    int steps = std::max(1, FramesFor(seconds));
    Pointer(PointerAction::Down, from);
    for (int i = 1; i <= steps; ++i)
        Pointer(PointerAction::Move,
                Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Pointer(PointerAction::Up, to);
}

double AutomationRunner::NumberField(const Json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw AutomationError(std::string("missing field '") + name + "'");
    if (!it->is_number()) throw AutomationError(std::string("'") + name + "' must be a number");
    return it->get<double>();
}

std::string AutomationRunner::StringField(const Json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw AutomationError(std::string("missing field '") + name + "'");
    if (!it->is_string()) throw AutomationError(std::string("'") + name + "' must be a string");
    return it->get<std::string>();
}

namespace {

// The negated comparison refuses NaN along with values that are too large.
float Coordinate(double v, const char* name) {
    if (!(std::abs(v) <= kMaxCoordinate))
        throw AutomationError(
            fmt::format("'{}' must be within {} canvas units of the centre", name, kMaxCoordinate));
    return static_cast<float>(v);
}

} // namespace

float AutomationRunner::CoordinateField(const Json& command, const char* name) {
    return Coordinate(NumberField(command, name), name);
}

Vector2 AutomationRunner::PointField(const Json& command, const char* name) {
    auto it = command.find(name);
    if (it == command.end()) throw AutomationError(std::string("missing field '") + name + "'");
    // The array test must come first: the size and the two elements are looked at only once it
    // holds.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw AutomationError(std::string("'") + name + "' must be [x, y]");
    return {Coordinate((*it)[0].get<double>(), name), Coordinate((*it)[1].get<double>(), name)};
}

namespace {
// How long a tap waits for whatever covers its object to go away.
constexpr int kMaxCoveredFrames = 60;
} // namespace

// Finds the object by "name", or by "path" when there is no "name", waits until it can be pressed,
// then presses and releases over two frames.
Json AutomationRunner::Tap(const Json& command) {
    std::string target;
    if (command.contains("name"))
        target = StringField(command, "name");
    else if (command.contains("path"))
        target = StringField(command, "path");
    else
        throw AutomationError("missing field 'name' or 'path'");
    Engine::GameObject* object = Engine::GameObject::FindInScenes(target);
    if (!object) throw AutomationError("no active object named '" + target + "'");
    // A press goes to the top-most target under the finger. The object itself, a part of it or
    // what it is a part of (a button's label) take it; when something else lies over the object's
    // own target there (a window over a screen, or what has not moved into place before the first
    // frame), the tap waits for it to go, as a finger would, and is refused unpressed if it
    // stays. An object that takes no press at its centre lets it through to what lies beneath.
    Engine::Ref<Engine::GameObject> ref(object);
    Vector2 centre;
    // Up to 61 looks with a frame between them: the looks at i = 0 to 59 may each step one, and
    // the look at i = 60 gives up.
    for (int i = 0;; ++i) {
        // Checked on every pass, since a stepped frame can destroy or hide the object.
        if (!ref || !ref->activeInHierarchy()) throw AutomationError("'" + target + "' went meanwhile");
        // Measured afresh each time because the object may still be moving; the press uses the
        // centre from the last look.
        centre = CanvasRect(*ref).center();
        auto hits = Engine::UISystem::Instance().RaycastAll(centre);
        auto own = std::find_if(hits.begin(), hits.end(), [&](const Engine::RaycastResult& hit) {
            Engine::GameObject* g = hit.gameObject.Get();
            return g && (g->IsChildOf(*ref) || ref->IsChildOf(*g));
        });
        // Nothing of the object's own is hit, or its own target is the top-most: either way there
        // is nothing to wait for.
        if (own == hits.end() || own == hits.begin()) break;
        if (i == kMaxCoveredFrames) {
            Engine::GameObject* top = hits.front().gameObject.Get();
            throw AutomationError("'" + target + "' is covered by '" +
                                  (top ? top->name() : std::string("?")) + "'");
        }
        StepFrames(1);
    }
    Pointer(PointerAction::Down, centre);
    Pointer(PointerAction::Up, centre);
    return Ok();
}

Json AutomationRunner::Tree() const {
    Json objects = Json::array();
    for (Engine::Scene* scene : Engine::Runtime::Current().scenes().LoadedScenes())
        for (const auto& root : scene->roots()) AddTree(*root, "", objects);
    return Json{{"objects", std::move(objects)}};
}

// A field that returns nothing is left out of the answer instead of appearing as null. A field
// registered as "scene" would overwrite the scene name set here.
Json AutomationRunner::State() const {
    Json state{{"scene", Engine::Runtime::Current().scenes().ActiveScene().name()}};
    for (const auto& [name, field] : m_stateFields)
        if (auto value = field()) state[name] = std::move(*value);
    return state;
}

} // namespace App

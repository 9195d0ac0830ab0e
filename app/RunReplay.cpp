/*
 * Loads a recording, feeds it back into a session and compares what the two runs reached. Load
 * checks the whole file before the game sees any of it and gives either a complete replay or null
 * with a reason. Apply then puts the recorded start into the options, Attach hooks into the
 * session, and BeforeFrame hands out the events through m_next, an index that only moves forward.
 * Compare is for the end of the run, while the session still exists.
 */
#include "app/RunReplay.h"

#include "app/RunRecorder.h"
#include "app/Session.h"
#include "engine/json/LimitedJson.h"
#include "engine/platform/GameCalendar.h"
#include "shell/TapSDKCtrl.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>

namespace App {

namespace {

using PlainJson = nlohmann::json;

// 256 * 1,048,576 = 268,435,456 bytes.
constexpr std::uintmax_t kMaxBytes = 256u << 20;

// The counterpart of the recorder's ActionName; an unknown name gives nothing, and Load then
// refuses the line.
std::optional<Engine::PointerAction> ActionOf(const std::string& name) {
    if (name == "down") return Engine::PointerAction::Down;
    if (name == "move") return Engine::PointerAction::Move;
    if (name == "up") return Engine::PointerAction::Up;
    return std::nullopt;
}

// The type is tested first because get<double> throws on a value such as a text or null.
bool Finite(const PlainJson& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

} // namespace

std::unique_ptr<RunReplay> RunReplay::Load(const std::filesystem::path& file, std::string* problem) {
    auto refuse = [&](const std::string& why) -> std::unique_ptr<RunReplay> {
        if (problem) *problem = why;
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return refuse(file.string() + " is not a readable file");
    // When the size cannot be read, file_size gives the largest possible value, so that case is
    // refused here as well.
    if (std::filesystem::file_size(file, ec) > kMaxBytes) return refuse(file.string() + " is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse("cannot read " + file.string());

    auto replay = std::unique_ptr<RunReplay>(new RunReplay());
    std::string line;
    int number = 0;
    // Starts below 0 so that frame 0 is accepted as the first event, and so that a recording
    // without events comes to 0 frames at the bottom.
    int lastFrame = -1;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are skipped but still counted, which keeps the line numbers in the messages
        // right.
        if (line.empty()) continue;
        const std::string where = fmt::format("{} line {}: ", file.string(), number);
        if (replay->m_end) return refuse(where + "something follows the recording's end");
        std::string why;
        PlainJson j = Engine::ParseLimitedJson(line, &why);
        if (j.is_discarded() || !j.is_object())
            return refuse(where + "not a JSON object" + (why.empty() ? "" : ": " + why));
        // A null header marks that the first non-blank line is still to come; that line must be
        // the header.
        if (replay->m_header.is_null()) {
            if (j.value("plintor", "") != "record") return refuse(where + "not a recording of --record");
            if (j.value("format", 0) != RunRecorder::kFormat)
                return refuse(where + "a recording format this version does not play");
            // A missing key becomes null here and fails the type test below, so a missing and a
            // mistyped value are refused the same way. The reference keeps the returned temporary
            // alive.
            const PlainJson& seed = j.value("seed", PlainJson());
            if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFull)
                return refuse(where + "no seed");
            const PlainJson& now = j.value("now", PlainJson());
            if (!now.is_string() || !Engine::GameCalendar::ParseLocalTime(now.get<std::string>()))
                return refuse(where + "no calendar start");
            for (const char* key : {"lang", "deviceLang", "scene"})
                if (j.contains(key) && !j[key].is_string())
                    return refuse(where + "'" + key + "' is not a text");
            const std::string lang = j.value("lang", "");
            if (!lang.empty() && lang != "zh" && lang != "en") return refuse(where + "an unknown language");
            if (!j.value("store", PlainJson()).is_object()) return refuse(where + "no store to start from");
            if (j.contains("kitCode") && !j["kitCode"].is_string())
                return refuse(where + "'kitCode' is not a text");
            // Copied out before j is moved into the header on the next line.
            replay->m_store = j["store"];
            replay->m_header = std::move(j);
            continue;
        }
        if (j.contains("end")) {
            const PlainJson& end = j["end"];
            // The end may equal the last event's frame: after ten frames, 0 to 9, a clock move is
            // written with frame 10, and the end is 10 as well.
            if (!end.is_number_integer() || end.get<long long>() < lastFrame ||
                end.get<long long>() > kMaxFrames)
                return refuse(where + "the end is not a frame after the last event");
            // `end` refers into j, so the number is read before j is moved away.
            replay->m_frames = end.get<int>();
            replay->m_end = std::move(j);
            continue;
        }
        const PlainJson& frame = j.value("frame", PlainJson());
        // Several events may share a frame, but the number must not go back, since BeforeFrame
        // walks the list once from front to back.
        if (!frame.is_number_integer() || frame.get<long long>() < lastFrame ||
            frame.get<long long>() > kMaxFrames)
            return refuse(where + "no frame, or a frame before the one above");
        Event e;
        e.frame = frame.get<int>();
        lastFrame = e.frame;
        if (j.contains("pointer")) {
            auto action = j["pointer"].is_string() ? ActionOf(j["pointer"].get<std::string>()) : std::nullopt;
            if (!action || !Finite(j.value("x", PlainJson())) || !Finite(j.value("y", PlainJson())))
                return refuse(where + "a pointer event needs down, move or up and a position");
            const PlainJson& id = j.value("id", PlainJson(0));
            if (!id.is_number_integer() || id.get<long long>() < 0 || id.get<long long>() > 1000)
                return refuse(where + "a pointer id out of range");
            e.kind = Event::Pointer;
            e.action = *action;
            e.position = {j["x"].get<float>(), j["y"].get<float>()};
            e.pointerId = id.get<int>();
        } else if (j.contains("clock")) {
            if (!Finite(j["clock"]) || j["clock"].get<double>() < 0)
                return refuse(where + "a clock move is not 0 or more");
            e.kind = Event::Clock;
            e.seconds = j["clock"].get<double>();
        } else if (j.contains("dt")) {
            // A missing realDt counts as -1, the value BeforeFrame uses for a fixed step. It may
            // be negative but must be finite.
            const PlainJson& realDt = j.value("realDt", PlainJson(-1));
            if (!Finite(j["dt"]) || j["dt"].get<double>() < 0 || j["dt"].get<double>() > 10 ||
                !Finite(realDt))
                return refuse(where + "a frame step out of range");
            e.kind = Event::Step;
            e.dt = j["dt"].get<float>();
            e.realDt = realDt.get<float>();
        } else {
            return refuse(where + "neither a pointer event, a clock move, a frame step nor the end");
        }
        replay->m_events.push_back(e);
    }
    // getline ends the loop on a read error just as at the end of the file; bad() tells the two
    // apart.
    if (in.bad()) return refuse("cannot read " + file.string());
    if (replay->m_header.is_null()) return refuse(file.string() + " is empty");
    // Without an end line the run goes as far as its last event: an event in frame 41 gives 42
    // frames, so that frame 41 itself is still stepped.
    if (!replay->m_end) replay->m_frames = lastFrame + 1;
    return replay;
}

// The seed and the calendar start can be read without a test because Load refuses a header lacking
// them. The other keys may be missing and then fall back to an empty text, or leave kitCode as it
// was.
void RunReplay::Apply(AppOptions& options) const {
    options.seed = m_header["seed"].get<std::uint32_t>();
    options.now = m_header["now"].get<std::string>();
    options.lang = m_header.value("lang", "");
    options.deviceLang = m_header.value("deviceLang", "");
    options.scene = m_header.value("scene", "");
    if (m_header.contains("kitCode")) options.kitCode = m_header["kitCode"].get<std::string>();
}

void RunReplay::Attach(Session& session) {
    m_session = &session;
    // dt and realDt come in by reference, which is how the replay imposes the recorded step on the
    // session. The callback holds this object, so the replay must live as long as the session
    // steps.
    session.beforeFrame = [this](int frame, float& dt, float& realDt) { BeforeFrame(frame, dt, realDt); };
}

void RunReplay::BeforeFrame(int frame, float& dt, float& realDt) {
    Engine::Input::TakeQueued(); // the player's own input does not change a replay
    // The defaults for a frame without a step line, set before the events so that a Step event can
    // replace them.
    dt = 1.f / 60.f;
    realDt = -1;
    // With events in frames 3, 3 and 5, frame 3 takes the first two, frame 4 takes none, and the
    // third waits for frame 5.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) {
        const Event& e = m_events[m_next++];
        // An event whose frame has already gone by is dropped, not applied late.
        if (e.frame < frame) continue;
        switch (e.kind) {
        case Event::Pointer:
            Engine::Input::QueuePointer(e.action, e.position, e.pointerId);
            break;
        case Event::Clock:
            if (Engine::GameCalendar* calendar = Engine::GameCalendar::Installed())
                calendar->Advance(e.seconds);
            break;
        case Event::Step:
            dt = e.dt;
            realDt = e.realDt;
            break;
        }
    }
}

// Gives the JSON answer and whether the replay counts as a match; a recording without an end
// counts as one, with "compared" set to false.
std::pair<nlohmann::json, bool> RunReplay::Compare(const nlohmann::json& outcome) const {
    PlainJson answer{{"frames", m_session ? m_session->framesStepped() : 0}};
    if (!m_end) {
        answer["compared"] = false; // a recording cut short has no end to compare with
        return {PlainJson{{"replay", answer}}, true};
    }
    answer["compared"] = true;
    bool same = true;
    // The kit's user id is made from the device's own randomness the first time a store starts,
    // never from the seed: each replay of a first start makes its own.
    auto comparable = [](const std::string& key, PlainJson value) {
        // The value came in as a copy, so the erased key stays in the recorded end and in the
        // outcome.
        if (key == "store" && value.is_object()) value.erase(::TapSDKCtrl::kGuidKey);
        return value;
    };
    for (auto it = outcome.begin(); it != outcome.end(); ++it) {
        // A key the recorded end does not have counts as a mismatch. The contains test also has to
        // come first, since the lookup after it needs the key to exist.
        const bool match = m_end->contains(it.key()) &&
                           comparable(it.key(), (*m_end)[it.key()]) == comparable(it.key(), it.value());
        answer[it.key()] = match;
        // The loop goes on after a mismatch, so the answer shows the result for each key of the
        // outcome.
        same = same && match;
    }
    answer["match"] = same;
    return {PlainJson{{"replay", answer}}, same};
}

} // namespace App

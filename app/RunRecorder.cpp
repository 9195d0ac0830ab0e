/*
 * Writes a run as JSON lines in the form RunReplay::Load reads back. The order of calls is Open,
 * Begin for the header, Attach, then End or Detach. Attach puts callbacks holding this recorder
 * into the session and into the static AutomationRunner::clockMoved, and through them the frames
 * and clock moves arrive. End needs the session for its frame count, so it must come before
 * Detach.
 */
#include "app/RunRecorder.h"

#include "app/AutomationRunner.h"
#include "app/Session.h"
#include "engine/input/Input.h"

#include <spdlog/spdlog.h>

namespace App {

namespace {

constexpr float kFixedStep = 1.f / 60.f;

// The names must stay the ones RunReplay's ActionOf accepts.
const char* ActionName(Engine::PointerAction action) {
    switch (action) {
    case Engine::PointerAction::Down:
        return "down";
    case Engine::PointerAction::Move:
        return "move";
    case Engine::PointerAction::Up:
        return "up";
    }
    return "move";
}

} // namespace

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::filesystem::path& file, std::string* problem) {
    // Truncates an existing file, so an earlier recording under this name is lost as soon as the
    // new one opens.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (problem) *problem = "cannot write " + file.string();
        return nullptr;
    }
    auto recorder = std::unique_ptr<RunRecorder>(new RunRecorder(std::move(out)));
    s_active = recorder.get();
    return recorder;
}

// Does not clear session.beforeFrame, which holds this recorder; a session that steps on must be
// released with Detach or End first.
RunRecorder::~RunRecorder() {
    if (m_session) AutomationRunner::clockMoved = nullptr;
    if (s_active == this) s_active = nullptr;
}

void RunRecorder::Detach() {
    if (m_session) m_session->beforeFrame = nullptr;
    AutomationRunner::clockMoved = nullptr;
    m_session = nullptr;
}

// A failed write is logged and the run goes on.
void RunRecorder::Write(const nlohmann::json& line) {
    m_out << line.dump() << '\n';
    m_out.flush();
    if (!m_out) spdlog::error("--record: the recording could not be written");
}

// The replay refuses a header whose "now" is not a valid local time, so options.now must be filled
// in before this call.
void RunRecorder::Begin(const AppOptions& options, const nlohmann::json& store, std::uint32_t seed) {
    nlohmann::json header{{"plintor", "record"},
                          {"format", kFormat},
                          {"version", PLINTOR_VERSION},
                          {"seed", seed},
                          {"now", options.now.value_or("")},
                          {"lang", options.lang},
                          {"deviceLang", options.deviceLang},
                          {"scene", options.scene},
                          {"headless", options.headless},
                          {"store", store}};
    if (options.kitCode) header["kitCode"] = *options.kitCode;
    Write(header);
}

void RunRecorder::Attach(Session& session) {
    m_session = &session;
    session.beforeFrame = [this](int frame, float& dt, float& realDt) { BeforeFrame(frame, dt, realDt); };
    AutomationRunner::clockMoved = [this](double seconds) { Clock(seconds); };
}

void RunRecorder::BeforeFrame(int frame, float dt, float realDt) {
    // What the platform queued for this frame is written and handed on unchanged.
    std::vector<Engine::PointerSample> samples = Engine::Input::TakeQueued();
    for (const Engine::PointerSample& s : samples) {
        Write({{"frame", frame},
               {"pointer", ActionName(s.action)},
               {"x", s.position.x},
               {"y", s.position.y},
               {"id", s.pointerId}});
        Engine::Input::QueuePointer(s.action, s.position, s.pointerId);
    }
    // Only a step that differs from the default gets a line, because the replay itself fills in
    // 1/60 s and a realDt of -1. A negative realDt stands for no real time, so 0 is still written.
    if (dt != kFixedStep || realDt >= 0) Write({{"frame", frame}, {"dt", dt}, {"realDt", realDt}});
}

// The count of frames done is also the number of the next frame: after frames 0 to 4 the line says
// 5, and the replay advances the calendar just before frame 5.
void RunRecorder::Clock(double seconds) {
    Write({{"frame", m_session ? m_session->framesStepped() : 0}, {"clock", seconds}});
}

void RunRecorder::End(const nlohmann::json& outcome) {
    nlohmann::json end{{"end", m_session ? m_session->framesStepped() : 0}};
    // The outcome's keys go beside "end" in the same object, where Compare looks them up by name.
    for (auto it = outcome.begin(); it != outcome.end(); ++it) end[it.key()] = it.value();
    Write(end);
    Detach();
}

} // namespace App

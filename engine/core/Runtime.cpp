#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {
Runtime* g_current = nullptr;
} // namespace

Runtime::Dispatch::Dispatch() : m_runtime(g_current) {
    if (m_runtime) ++m_runtime->m_dispatchDepth;
}

Runtime::Dispatch::~Dispatch() {
    if (!m_runtime) return;
    if (--m_runtime->m_dispatchDepth == 0 && !m_runtime->m_inFrame) {
        auto dead = std::move(m_runtime->m_graveyard);
        m_runtime->m_graveyard.clear();
    }
}

Runtime::Runtime() : m_previous(g_current) {
    g_current = this;
    m_scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
    // Scenes go first (their components may still use services and scenes()), then
    // services in reverse order of creation.
    ++m_dispatchDepth;
    m_scenes->UnloadAll();
    --m_dispatchDepth;
    m_graveyard.clear();
    m_scenes.reset();
    m_graveyard.clear();
    while (!m_services.empty()) m_services.pop_back();
    if (g_current == this) g_current = m_previous;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        spdlog::critical("no engine runtime exists");
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

void Runtime::QueueStart(Component& c) {
    m_startQueue.emplace_back(&c);
}

void Runtime::QueueDestroy(Object& o) {
    o.m_destroyPending = true;
    NoteTreeChange();
    m_destroyQueue.emplace_back(&o);
}

void Runtime::FlushDestroyQueue() {
    Dispatch dispatch;
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.Get()) DestroyImmediate(o);
    }
}

void Runtime::Bury(std::unique_ptr<Object> dead) {
    if (dead && dispatching()) m_graveyard.push_back(std::move(dead));
    // Otherwise nothing can still be using it, and `dead` goes here.
}

void Runtime::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->OnPhase(phase);
}

void Runtime::RunStarts() {
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].Get();
        if (!c || c->m_started || !c->m_running) continue;
        c->m_started = true;
        NoteTreeChange();
        c->Start();
    }
    m_startQueue.clear();
}

void Runtime::CollectFrom(GameObject& g, std::vector<Component*>& out, bool startedOnly) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components())
        if (c->m_running && (!startedOnly || c->m_started) && !c->destroyPending()) out.push_back(c.get());
    for (auto& ch : g.children()) CollectFrom(*ch, out, startedOnly);
}

void Runtime::CollectHooked(GameObject& g, std::vector<Component*>& updates, std::vector<Component*>& lates) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components()) {
        if (!c->m_frameHooks || !c->m_running || !c->m_started || c->destroyPending()) continue;
        if (c->m_frameHooks & Component::kUpdateHook) updates.push_back(c.get());
        if (c->m_frameHooks & Component::kLateUpdateHook) lates.push_back(c.get());
    }
    for (auto& ch : g.children()) CollectHooked(*ch, updates, lates);
}

void Runtime::CollectRunning(std::vector<Component*>& out, bool startedOnly) {
    for (Scene* s : m_scenes->LoadedScenes())
        for (auto& root : s->roots()) CollectFrom(*root, out, startedOnly);
}

bool Runtime::StillRunning(const Component* c) {
    return c->liveness()->object && c->m_running && !c->destroyPending();
}

void Runtime::RefreshWalks() const {
    if (m_walkVersion == s_treeVersion) return;
    m_updateWalk.clear();
    m_lateWalk.clear();
    for (Scene* s : m_scenes->LoadedScenes())
        for (auto& root : s->roots()) CollectHooked(*root, m_updateWalk, m_lateWalk);
    m_walkVersion = s_treeVersion;
}

void Runtime::WalkUpdate(bool late) {
    // The list is taken first, so objects made, moved or destroyed by an Update neither
    // shift the walk nor get visited half-built; the dead stay in the graveyard until the
    // frame ends, so checking them here is safe. Components whose class has no Update (or no
    // LateUpdate) would do nothing and are left out.
    RefreshWalks();
    // Only a walk (or a question between frames) collects, so the list stays as it is while
    // it is walked.
    const std::vector<Component*>& walk = late ? m_lateWalk : m_updateWalk;
    for (Component* c : walk) {
        if (!StillRunning(c)) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

void Runtime::Step(float dt, float realDt) {
    if (m_inFrame) {
        spdlog::error("a frame was stepped from inside a frame; ignored");
        return;
    }
    if (dt < 0) dt = 0;
    if (realDt < 0) realDt = dt;
    m_inFrame = true;
    m_time.frameCount += 1;
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.unscaledTime += dt;
    m_time.realtime += realDt;
    if (m_requestedFrames > 0) --m_requestedFrames;

    // Everything that exists before the frame has started before the frame's pointer events
    // reach it, so a press on the first frame finds its handlers set up.
    RunStarts();
    RunPhase(FramePhase::Input);
    RunStarts();
    WalkUpdate(false);
    RunPhase(FramePhase::Coroutines);
    RunPhase(FramePhase::Tweens);
    RunStarts();
    WalkUpdate(true);
    FlushDestroyQueue();
    m_scenes->ProcessLoads();
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroyQueue();
    m_inFrame = false;
    if (m_dispatchDepth == 0) {
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
    }
}

void Runtime::Advance(float seconds, float frameDt) {
    if (frameDt <= 0) return;
    int frames = static_cast<int>(seconds / frameDt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frameDt);
}

bool Runtime::LoadPending() const {
    for (const auto& p : m_scenes->m_pending)
        if (!p.built || (p.op && p.op->allowSceneActivation)) return true;
    return false;
}

double Runtime::ComponentsNextChangeIn() const {
    // Mid-frame the walks' lists may be in use and out of date; the frame runs them anyway.
    if (m_inFrame && m_walkVersion != s_treeVersion) return 0;
    RefreshWalks();
    double soonest = Component::kNever;
    for (const Component* c : m_updateWalk) {
        soonest = std::min(soonest, c->NextChangeIn());
        if (soonest <= 0) return 0;
    }
    for (const Component* c : m_lateWalk) {
        if (c->m_frameHooks & Component::kUpdateHook) continue; // asked with the Updates
        soonest = std::min(soonest, c->NextChangeIn());
        if (soonest <= 0) return 0;
    }
    return soonest;
}

bool Runtime::Busy() const {
    if (m_requestedFrames > 0 || !m_startQueue.empty() || !m_destroyQueue.empty() || LoadPending()) return true;
    for (auto& s : m_services)
        if (s->Busy()) return true;
    return ComponentsNextChangeIn() < Component::kNever;
}

double RuntimeService::NextChangeIn() const {
    return Busy() ? 0 : std::numeric_limits<double>::infinity();
}

double Runtime::NextChangeIn() const {
    if (m_requestedFrames > 0 || !m_startQueue.empty() || !m_destroyQueue.empty() || LoadPending()) return 0;
    double soonest = ComponentsNextChangeIn();
    for (auto& s : m_services) soonest = std::min(soonest, s->NextChangeIn());
    return std::max(0.0, soonest);
}

void Runtime::RequestFrames(int frames) {
    if (frames > m_requestedFrames) m_requestedFrames = frames;
}

void Runtime::SetApplicationPause(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    Dispatch dispatch;
    std::vector<Component*> running;
    CollectRunning(running, false);
    for (Component* c : running)
        if (StillRunning(c)) c->OnApplicationPause(paused);
}

void Runtime::NotifyQuit() {
    Dispatch dispatch;
    std::vector<Component*> running;
    CollectRunning(running, false);
    for (Component* c : running)
        if (StillRunning(c)) c->OnApplicationQuit();
}

} // namespace Engine

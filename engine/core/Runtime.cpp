#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <spdlog/spdlog.h>

namespace Engine {

namespace {
Runtime* g_current = nullptr;

template <class F>
void ForEachObject(GameObject& g, F&& f) {
    f(g);
    for (size_t i = 0; i < g.children().size(); ++i) ForEachObject(*g.children()[i], f);
}
} // namespace

Runtime::Runtime() : m_previous(g_current) {
    g_current = this;
    m_scenes = std::make_unique<SceneManager>();
}

Runtime::~Runtime() {
    // Scenes go first (their components may still use services), then services in reverse.
    m_scenes.reset();
    while (!m_services.empty()) m_services.pop_back();
    g_current = m_previous;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        spdlog::critical("no engine runtime exists");
        std::abort();
    }
    return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::QueueStart(Component& c) { m_startQueue.emplace_back(&c); }

void Runtime::QueueDestroy(Object& o) {
    o.m_destroyPending = true;
    m_destroyQueue.emplace_back(&o);
}

void Runtime::FlushDestroyQueue() {
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.Get()) DestroyImmediate(o);
    }
}

void Runtime::RunPhase(FramePhase phase) {
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->OnPhase(phase);
}

void Runtime::RunStarts() {
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].Get();
        if (!c || c->m_started || !c->m_running) continue;
        c->m_started = true;
        c->Start();
    }
    m_startQueue.clear();
}

void Runtime::WalkUpdate(bool late) {
    for (Scene* s : m_scenes->LoadedScenes()) {
        auto& roots = s->roots();
        for (size_t r = 0; r < roots.size(); ++r)
            ForEachObject(*roots[r], [late](GameObject& g) {
                if (!g.activeInHierarchy()) return;
                auto& comps = g.components();
                for (size_t i = 0; i < comps.size(); ++i) {
                    Component* c = comps[i].get();
                    if (!c->m_running || !c->m_started || c->destroyPending()) continue;
                    if (late)
                        c->LateUpdate();
                    else
                        c->Update();
                }
            });
    }
}

void Runtime::Step(float dt, float realDt) {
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
}

void Runtime::Advance(float seconds, float frameDt) {
    if (frameDt <= 0) return;
    int frames = static_cast<int>(seconds / frameDt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(frameDt);
}

bool Runtime::Busy() const {
    if (m_requestedFrames > 0 || !m_startQueue.empty() || !m_destroyQueue.empty()) return true;
    for (auto& s : m_services)
        if (s->Busy()) return true;
    return false;
}

void Runtime::RequestFrames(int frames) {
    if (frames > m_requestedFrames) m_requestedFrames = frames;
}

void Runtime::SetApplicationPause(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    for (Scene* s : m_scenes->LoadedScenes())
        for (size_t r = 0; r < s->roots().size(); ++r)
            ForEachObject(*s->roots()[r], [paused](GameObject& g) {
                if (!g.activeInHierarchy()) return;
                for (size_t i = 0; i < g.components().size(); ++i)
                    if (g.components()[i]->m_running) g.components()[i]->OnApplicationPause(paused);
            });
}

void Runtime::NotifyQuit() {
    for (Scene* s : m_scenes->LoadedScenes())
        for (size_t r = 0; r < s->roots().size(); ++r)
            ForEachObject(*s->roots()[r], [](GameObject& g) {
                if (!g.activeInHierarchy()) return;
                for (size_t i = 0; i < g.components().size(); ++i)
                    if (g.components()[i]->m_running) g.components()[i]->OnApplicationQuit();
            });
}

} // namespace Engine

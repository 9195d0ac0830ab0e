#include "engine/assets/AtlasDecoder.h"

#include <algorithm>

#include <SDL.h>

namespace Engine {

void AtlasDecoder::Add(const std::string& key, SpriteAtlas::Source source) {
    std::lock_guard lock(m_mutex);
    if (Find(key) != m_jobs.size()) return;
    auto job = std::make_shared<Job>();
    job->key = key;
    job->source = std::move(source);
    auto at = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const std::shared_ptr<Job>& j) {
        return j->state == State::Waiting && Before(*job, *j);
    });
    m_jobs.insert(at, std::move(job));
}

size_t AtlasDecoder::Rank(const Job& job) const {
    return static_cast<size_t>(std::find(m_preferred.begin(), m_preferred.end(), job.key) -
                               m_preferred.begin());
}

bool AtlasDecoder::Before(const Job& a, const Job& b) const {
    // What the first scene draws comes first; then the longest decodes, so that the last one
    // ends as early as it can.
    const size_t ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb;
    return a.source.pageBytes.size() > b.source.pageBytes.size();
}

void AtlasDecoder::Prefer(const std::vector<std::string>& keys) {
    std::lock_guard lock(m_mutex);
    m_preferred = keys;
    // Only the waiting ones move: the others are being decoded or done, and stay put.
    auto waiting = std::stable_partition(m_jobs.begin(), m_jobs.end(), [](const std::shared_ptr<Job>& j) {
        return j->state != State::Waiting;
    });
    std::stable_sort(
        waiting, m_jobs.end(),
        [&](const std::shared_ptr<Job>& a, const std::shared_ptr<Job>& b) { return Before(*a, *b); });
}

void AtlasDecoder::Start(int maxWorkers) {
    std::unique_lock lock(m_mutex);
    const int waiting = static_cast<int>(
        std::count_if(m_jobs.begin(), m_jobs.end(), [](auto& j) { return j->state == State::Waiting; }));
    const int wanted = std::min(waiting, std::max(maxWorkers, 1)) - m_running;
    for (int i = 0; i < wanted; ++i) {
        ++m_running;
        lock.unlock(); // where there are no threads the work runs inside the constructor
        WorkerThread worker([this] { Work(); });
        lock.lock();
        m_workers.push_back(std::move(worker));
    }
}

bool AtlasDecoder::Holds(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    return Find(key) != m_jobs.size();
}

std::optional<std::shared_ptr<SpriteAtlas>> AtlasDecoder::Take(const std::string& key) {
    std::unique_lock lock(m_mutex);
    size_t at = Find(key);
    if (at == m_jobs.size()) return std::nullopt;
    std::shared_ptr<Job> job = m_jobs[at];
    if (job->state == State::Waiting) {
        job->state = State::Decoding;
        Decode(*job, lock);
    }
    m_decoded.wait(lock, [&] { return job->state == State::Done; });
    m_jobs.erase(std::find(m_jobs.begin(), m_jobs.end(), job));
    return job->atlas;
}

void AtlasDecoder::Clear() {
    std::vector<WorkerThread> workers;
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_jobs, [](auto& j) { return j->state == State::Waiting; });
        workers = std::move(m_workers);
        m_workers.clear();
    }
    for (auto& w : workers) w.join(); // they end once nothing waits
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
}

void AtlasDecoder::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto next =
            std::find_if(m_jobs.begin(), m_jobs.end(), [](auto& j) { return j->state == State::Waiting; });
        if (next == m_jobs.end()) break;
        std::shared_ptr<Job> job = *next;
        job->state = State::Decoding;
        Decode(*job, lock);
    }
    --m_running;
    lock.unlock();
    SDL_TLSCleanup(); // SDL keeps error texts per thread; this thread's go with it
}

void AtlasDecoder::Decode(Job& job, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    std::shared_ptr<SpriteAtlas> atlas = SpriteAtlas::Decode(job.source);
    lock.lock();
    job.atlas = std::move(atlas);
    job.source.pageBytes = {}; // the compressed page is not needed any more
    job.source.pageBytes.shrink_to_fit();
    job.state = State::Done;
    m_decoded.notify_all();
}

size_t AtlasDecoder::Find(const std::string& key) const {
    for (size_t i = 0; i < m_jobs.size(); ++i)
        if (m_jobs[i]->key == key) return i;
    return m_jobs.size();
}

} // namespace Engine

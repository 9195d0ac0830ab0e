#include "engine/assets/AtlasDecoder.h"

#include "engine/platform/ClassicLocale.h"

#include <algorithm>
#include <system_error>

#include <spdlog/spdlog.h>

#include <SDL.h>

namespace Engine {

void AtlasDecoder::Add(const std::string& key, SpriteAtlas::Source source) {
    auto job = std::make_shared<Job>();
    job->key = key;
    job->source = std::move(source);
    Insert(std::move(job));
}

void AtlasDecoder::AddUnread(const std::string& key, const std::string& name,
                             const std::filesystem::path& indexFile) {
    auto job = std::make_shared<Job>();
    job->key = key;
    job->source.name = name;
    job->indexFile = indexFile;
    job->unread = true;
    Insert(std::move(job));
}

void AtlasDecoder::Insert(std::shared_ptr<Job> job) {
    std::lock_guard lock(m_mutex);
    if (Find(job->key) != m_jobs.size()) return;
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
    // ends as early as it can; what is not read yet (of a size not known) after, in its order.
    const size_t ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb;
    if (a.unread != b.unread) return b.unread;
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
        WorkerThread worker;
        try {
            worker = WorkerThread([this] { Work(); });
        } catch (const std::system_error& e) {
            // What no thread takes is read and decoded by whoever asks for it.
            spdlog::warn("Atlases: no thread to decode them ({}); each is decoded where it is first needed",
                         e.what());
            lock.lock();
            --m_running;
            return;
        }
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
    if (job->readFailed) {
        spdlog::info("Atlases: '{}' could not be read beforehand; it is read now", job->source.name);
        return std::nullopt;
    }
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
    // The indexes it reads hold fractions, and it may work beside SDL's start.
    ClassicLocale numbers;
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
    // Only the thread that marked it Decoding touches the job's source until it is Done.
    std::shared_ptr<SpriteAtlas> atlas;
    bool readFailed = false;
    if (job.unread) {
        if (std::optional<SpriteAtlas::Source> source = SpriteAtlas::Read(job.source.name, job.indexFile))
            job.source = std::move(*source);
        else
            readFailed = true;
    }
    if (!readFailed) atlas = SpriteAtlas::Decode(job.source);
    lock.lock();
    job.readFailed = readFailed;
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

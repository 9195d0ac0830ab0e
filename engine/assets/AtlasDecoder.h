#pragma once
#include "engine/assets/SpriteAtlas.h"
#include "engine/async/WorkerThread.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Sprite atlases decoded by a few worker threads, largest page first, while the caller goes on.
// An atlas comes read into memory already, or as the name of its index file, which the worker
// reads before it decodes. Whoever needs one takes it: an atlas still waiting is read and decoded
// at once on the taker's thread, one being decoded is waited for. Where there are no threads (or
// none could be started) the work happens in Start or in Take.
class AtlasDecoder {
public:
    AtlasDecoder() = default;
    ~AtlasDecoder() { Clear(); }
    AtlasDecoder(const AtlasDecoder&) = delete;
    AtlasDecoder& operator=(const AtlasDecoder&) = delete;

    // Queues an atlas under `key`; a key already held is left as it is.
    void Add(const std::string& key, SpriteAtlas::Source source);
    // Queues an atlas whose files are read by whoever decodes it (its index and page as they are
    // then). When they cannot be read then, the key has nothing to give: Take gives nothing, so
    // that the caller reads it itself.
    void AddUnread(const std::string& key, const std::string& name, const std::filesystem::path& indexFile);
    // The waiting atlases under these keys decode before the others, in this order (what the
    // first scene draws); keys not held are passed over.
    void Prefer(const std::vector<std::string>& keys);
    // Starts workers for what waits, at most `maxWorkers` running at once.
    void Start(int maxWorkers);
    bool Holds(const std::string& key) const;
    // The atlas held under `key`, decoded, and no longer held: nothing when the key is not held
    // or its files could not be read; a null atlas when its page would not decode (warned about).
    std::optional<std::shared_ptr<SpriteAtlas>> Take(const std::string& key);
    // Forgets what waits and what is decoded, after waiting for the decoding in progress.
    void Clear();

private:
    enum class State { Waiting, Decoding, Done };
    struct Job {
        std::string key;
        SpriteAtlas::Source source;
        std::filesystem::path indexFile; // to read first, when the source is not read yet
        bool unread = false;
        bool readFailed = false;
        std::shared_ptr<SpriteAtlas> atlas;
        State state = State::Waiting;
    };

    void Insert(std::shared_ptr<Job> job);

    void Work();
    // Reads (when it has not been read) and decodes a job this thread has marked Decoding, with
    // the lock released meanwhile.
    void Decode(Job& job, std::unique_lock<std::mutex>& lock);
    size_t Find(const std::string& key) const;     // m_jobs.size() when not held
    size_t Rank(const Job& job) const;             // its place in m_preferred, or past its end
    bool Before(const Job& a, const Job& b) const; // the order in which waiting jobs decode

    mutable std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::vector<std::shared_ptr<Job>> m_jobs; // the preferred first, then the largest page first
    std::vector<std::string> m_preferred;
    std::vector<WorkerThread> m_workers;
    int m_running = 0; // workers that have not finished
};

} // namespace Engine

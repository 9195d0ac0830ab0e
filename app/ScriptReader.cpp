#include "app/ScriptReader.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include <spdlog/spdlog.h>

namespace App {

struct ScriptReader::Shared {
    std::ifstream file;
    std::istream* in = nullptr;
    std::mutex mutex;
    std::deque<std::string> lines; // read by the thread, not yet taken
    bool threadStarted = false;
    bool eof = false; // the stream has ended (guarded by mutex once the thread runs)
};

std::unique_ptr<ScriptReader> ScriptReader::Open(const std::string& source) {
    auto shared = std::make_shared<Shared>();
    if (source == "-") {
        shared->in = &std::cin;
    } else {
        std::error_code ec;
        if (std::filesystem::is_directory(source, ec)) {
            spdlog::error("Cannot read the script {}: it is a directory", source);
            return nullptr;
        }
        shared->file.open(source);
        if (!shared->file) {
            spdlog::error("Cannot read the script {}", source);
            return nullptr;
        }
        shared->in = &shared->file;
    }
    return std::unique_ptr<ScriptReader>(new ScriptReader(std::move(shared)));
}

// The reader thread may be waiting on standard input, which cannot be interrupted; it owns
// its share of the state and is left to end with the process.
ScriptReader::~ScriptReader() = default;

bool ScriptReader::Next(std::string& line) {
    if (m_shared->threadStarted) {
        // Mixing both ways of reading: wait for the thread.
        while (!Poll(line)) {
            if (ended()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    if (m_shared->eof) return false;
    if (std::getline(*m_shared->in, line)) return true;
    m_shared->eof = true;
    return false;
}

bool ScriptReader::Poll(std::string& line) {
    Shared& s = *m_shared;
    if (!s.threadStarted) {
        s.threadStarted = true;
        std::thread([shared = m_shared] {
            std::string l;
            while (std::getline(*shared->in, l)) {
                std::lock_guard lock(shared->mutex);
                shared->lines.push_back(std::move(l));
            }
            std::lock_guard lock(shared->mutex);
            shared->eof = true;
        }).detach();
    }
    std::lock_guard lock(s.mutex);
    if (s.lines.empty()) return false;
    line = std::move(s.lines.front());
    s.lines.pop_front();
    return true;
}

bool ScriptReader::ended() const {
    Shared& s = *m_shared;
    if (!s.threadStarted) return s.eof;
    std::lock_guard lock(s.mutex);
    return s.eof && s.lines.empty();
}

} // namespace App

/*
 * Gives tests a private folder on disk and a view of what was logged, both undone by their
 * destructors.
 */
#pragma once
// Helpers for the asset tests: a scratch folder and a log listener.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace AssetTest {

// A fresh folder under the system's temporary directory, removed again at the end.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test runs apart, and the counter keeps folders within one
        // run apart.
        m_Path = std::filesystem::temp_directory_path() /
                 ("plintor-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A crashed run with the same process id may have left files here.
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchDir() {
        // The overload with an error code does not throw, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return m_Path; }

    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        auto file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path m_Path;
};

// Routes the default logger into memory while alive and counts what was logged.
class LogCapture {
public:
    // The previous logger is saved by the initialisers, before the body replaces it. Only the
    // latest 256 messages are kept.
    LogCapture()
        : m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)),
          m_Previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_level(spdlog::level::trace);
        // Count relies on this layout: level name, bar, message.
        logger->set_pattern("%l|%v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }

    std::vector<std::string> Lines() const { return m_Sink->last_formatted(); }
    int Count(const std::string& level) const {
        int n = 0;
        for (const auto& line : Lines())
            if (line.rfind(level + "|", 0) == 0) ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
    std::shared_ptr<spdlog::logger> m_Previous;
};

} // namespace AssetTest

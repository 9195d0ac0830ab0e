#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/platform/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "progress/GameData.h"

namespace ProgressTest {

// Routes the default logger into memory while alive.
class LogCapture {
public:
    LogCapture()
        : m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)),
          m_Previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_pattern("%l|%v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }

    int Warnings() const {
        int n = 0;
        for (const auto& line : m_Sink->last_formatted())
            if (line.rfind("warning|", 0) == 0) ++n;
        return n;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
    std::shared_ptr<spdlog::logger> m_Previous;
};

// A preference store in a scratch directory and a calendar fixed at 17 March 2024, 10:00.
// Launch() makes the player data as a start of the app would; Relaunch() closes the store, forgets
// the player data and starts again from what reached the file.
class GameDataTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();

    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("plintor-gamedata-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        clock->SetLocal(2024, 3, 17, 10);
        Engine::Clock::SetCurrent(clock);
        Block::GameData::Destroy();
        Engine::PlayerPrefs::Open(dir);
    }
    void TearDown() override {
        Block::GameData::Destroy();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::DeleteAll();
        Engine::Clock::SetCurrent(nullptr);
        std::filesystem::remove_all(dir);
    }

    Block::GameData& Launch() { return Block::GameData::Instance(); }
    Block::GameData& Relaunch() {
        Block::GameData::Destroy();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(dir);
        return Block::GameData::Instance();
    }
    // Replaces the store's file by `prefs` (a JSON object), as an earlier version of the game left it.
    void Prefill(const nlohmann::json& prefs) {
        Block::GameData::Destroy();
        Engine::PlayerPrefs::Close();
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "prefs.json") << prefs.dump();
        Engine::PlayerPrefs::Open(dir);
    }
    // The file as the game wrote it (after saving what is pending).
    nlohmann::ordered_json File() {
        Engine::PlayerPrefs::Save();
        std::ifstream in(dir / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str());
    }
};

// The "TaskData" text of five tasks, as the game writes it.
inline std::string TaskText(const std::vector<std::vector<int>>& tasks) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& t : tasks)
        list.push_back({{"taskId", t[0]}, {"rewardState", t[1]}, {"taskValue", t[2]}, {"refDay", t[3]}});
    return list.dump();
}

} // namespace ProgressTest

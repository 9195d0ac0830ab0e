/*
 * Wraps each audio test in the same lifecycle: SetUp prepares the process-wide state and creates
 * the runtime last, and TearDown drops the runtime first and then puts that state back. In
 * between, a test moves time with Frames or the runtime itself, adds clips with WriteSound and
 * reads the outcome through Heard and Warnings. Heard empties the device's record, whereas
 * Warnings leaves the log as it is. Restart replaces the runtime while device, resources and log
 * stay in place.
 */
#pragma once
// A world for the audio tests: a fresh runtime (so a fresh AudioManager), the recording null
// device, an empty in-memory preference store, the shipped sounds plus a scratch folder of
// extra ones, and a log listener.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/audio/AudioSourceCtrl.h"

namespace AudioTesting {

constexpr float kFrame = 1 / 60.f;

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Together with the process id this gives every test its own folder, within one process
        // and across parallel ones.
        static std::atomic<int> counter{0};
        m_Dir = std::filesystem::temp_directory_path() /
                ("plintor-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        Engine::Resources::ResetRoots();
        // The "res" folder does not exist yet; WriteSound creates it when the first clip is
        // written.
        Engine::Resources::AddRoot(m_Dir / "res");
        Engine::AudioDevice::SetCurrent(std::make_unique<Engine::NullAudioDevice>());
        // A store that is still open on a file is closed before the values are cleared.
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::DeleteAll();
        // Holds the latest 64 messages; older ones drop out.
        m_Log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
        m_PreviousLogger = spdlog::default_logger();
        auto logger = std::make_shared<spdlog::logger>("capture", m_Log);
        // Warnings() relies on this layout of level, bar and text.
        logger->set_pattern("%l|%v");
        spdlog::set_default_logger(logger);
        // Comes last, so that whatever the runtime creates finds the device, the store and the
        // logger in place.
        m_Runtime = std::make_unique<Engine::Runtime>();
    }

    void TearDown() override {
        // Goes first, while the device and logger that its objects may still use exist.
        m_Runtime.reset();
        spdlog::set_default_logger(m_PreviousLogger);
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::DeleteAll();
        Engine::AudioDevice::SetCurrent(nullptr);
        Engine::Resources::ResetRoots();
        // A static flag that outlives the runtime; left set, it would mute the sources of the next
        // test.
        NoxUtils::AudioSourceCtrl::IsMuteAll = false;
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

    Engine::Runtime& rt() { return *m_Runtime; }
    // Valid between SetUp and TearDown, since the device is removed at the end.
    Engine::NullAudioDevice& device() { return *Engine::NullAudioDevice::Active(); }
    const std::filesystem::path& dir() const { return m_Dir; }

    // A restart: the runtime goes, the store is saved and reopened, a new runtime starts.
    void Restart() {
        // The old runtime must be gone before the store closes, so that anything written while it
        // shuts down is still saved.
        m_Runtime.reset();
        Engine::PlayerPrefs::Close();
        Engine::PlayerPrefs::Open(m_Dir / "data");
        m_Runtime = std::make_unique<Engine::Runtime>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_Runtime->Step(kFrame);
    }

    // A silent mono sound of `seconds` under the scratch resources ("audio/se/gd_a").
    void WriteSound(const std::string& path, double seconds) {
        // Two bytes per sample: 0.5 s gives 4000 samples and 8000 bytes.
        const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
        std::string wav = "RIFF";
        // Appends the number in the machine's own byte order; WAV expects little-endian.
        auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
        // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
        // for the data chunk's header, then the samples.
        u32(36 + bytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(rate);
        // Bytes per second, followed by the bytes per sample frame and the bits per sample.
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(bytes);
        wav.append(bytes, '\0');
        auto file = m_Dir / "res" / (path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << wav;
        // Forgets what was loaded before, so the next load looks at the disk again and finds the
        // new file.
        Engine::Resources::UnloadAll();
    }

    // What the device was told since the last call, one line per request:
    // "play e_click 0.50 once", "stop e_click", "volume e_music_game 0.00".
    std::vector<std::string> Heard() {
        // Indexed by the event's kind, so the order must match NullAudioDevice::Kind.
        static const char* kinds[] = {"play", "stop", "pause", "resume", "volume"};
        std::vector<std::string> out;
        for (const auto& e : device().events()) {
            std::string line = std::string(kinds[static_cast<int>(e.kind)]) + " " + e.clip;
            // The volume is cut to four characters, not rounded: 0.5 becomes "0.500000" and then
            // "0.50".
            if (e.kind == Engine::NullAudioDevice::Kind::Play ||
                e.kind == Engine::NullAudioDevice::Kind::Volume)
                line += " " + std::to_string(e.volume).substr(0, 4);
            if (e.kind == Engine::NullAudioDevice::Kind::Play) line += e.loop ? " loop" : " once";
            out.push_back(line);
        }
        // Lets the next call report only newer requests; calling Heard() and ignoring the result
        // discards what came before.
        device().ClearEvents();
        return out;
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : m_Log->last_formatted())
            if (line.rfind("warning|", 0) == 0) {
                // Skips the eight characters of "warning|"; the line end added by the formatter is
                // removed below.
                std::string text = line.substr(8);
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                out.push_back(text);
            }
        return out;
    }

private:
    std::filesystem::path m_Dir;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Log;
    std::shared_ptr<spdlog::logger> m_PreviousLogger;
};

} // namespace AudioTesting

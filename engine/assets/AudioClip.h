#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// What a sound file's header tells without decoding it.
struct AudioInfo {
    int frequency = 0; // samples per second
    int channels = 0;
    long long frames = 0; // samples per channel
    double length() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// Reads a RIFF/WAVE header (PCM or float, chunks in any order); false when malformed.
bool ReadWavInfo(std::string_view bytes, AudioInfo& out);
// Reads an Ogg Vorbis stream's rate and channels from its first page and its length from
// the last page's granule position; false when malformed.
bool ReadOggInfo(std::string_view bytes, AudioInfo& out);

// A sound resource: where the file is and how long it plays. The audio device loads
// the samples itself; reading a clip needs no device.
class AudioClip {
public:
    // Null and a warning when the file is missing or its header is malformed.
    static std::shared_ptr<AudioClip> Open(std::string name, const std::filesystem::path& file);

    AudioClip(std::string name, std::filesystem::path file, AudioInfo info)
        : m_Name(std::move(name)), m_Path(std::move(file)), m_Info(info) {}

    const std::string& name() const { return m_Name; }
    const std::filesystem::path& path() const { return m_Path; }
    float length() const { return static_cast<float>(m_Info.length()); } // seconds
    int frequency() const { return m_Info.frequency; }
    int channels() const { return m_Info.channels; }
    long long samples() const { return m_Info.frames; }

private:
    std::string m_Name;
    std::filesystem::path m_Path;
    AudioInfo m_Info;
};

} // namespace Engine

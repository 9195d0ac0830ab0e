#pragma once
#include "engine/platform/SharedLibrary.h"

#include <SDL_mixer.h>
#include <string>
#include <vector>

// Every SDL_mixer function the mixer device calls, as `Mix_NAME`.
// clang-format off
#define PLINTOR_MIXER_FUNCTIONS(X) \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) \
    X(LoadWAV) X(FreeChunk) X(PlayChannel) X(HaltChannel) \
    X(Playing) X(Paused) X(Pause) X(Resume) X(Volume)
// clang-format on

namespace Engine {

// The SDL_mixer functions of the mixer device. The desktop build does not link the library: the
// device opens it when the sound system starts, on its opening thread, so that neither it nor the
// decoders' libraries it pulls in (MIDI, trackers, FLAC, MP3, Opus, ...) cost a start-up anything
// before the first frame, and a system without it runs silent. Once opened whole it stays loaded
// for the rest of the process. The browser build links it in, and its MixerLibrary takes the
// functions from there.
class MixerLibrary {
public:
    // The names the system's library goes by.
    static std::vector<std::string> DefaultNames();

    // Opens the first of the names that loads and looks up every function.
    explicit MixerLibrary(const std::vector<std::string>& names);
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    bool ok() const { return m_ok; }                     // every function is there
    const std::string& name() const { return m_name; }   // the library's file name
    const std::string& error() const { return m_error; } // when not ok: why (the details are logged)

#define PLINTOR_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
    PLINTOR_MIXER_FUNCTIONS(PLINTOR_MIXER_POINTER)
#undef PLINTOR_MIXER_POINTER

private:
    SharedLibrary m_library;
    bool m_ok = false;
    std::string m_name;
    std::string m_error;
};

} // namespace Engine

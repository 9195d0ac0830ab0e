/*
 * Plays voices on SDL_mixer channels and opens the mixer on a worker, so that nobody waits for the
 * hardware. Start launches OpenMixer; sounds asked for meanwhile are kept in m_waiting, and once
 * Settle sees that the worker is done, Opened starts them. After that m_voices leads from a voice
 * to its channel, and m_channelVoice from a channel to the voice that last took it. Channels are
 * reused, so ChannelOf trusts a voice only while both agree.
 */
#include "engine/audio/MixerAudioDevice.h"

#include "engine/assets/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/SdlSettings.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <spdlog/spdlog.h>
#include <utility>

namespace Engine {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

int MixVolume(float volume) {
    // Maps 0 … 1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64. Values
    // outside the range are clamped.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

MixerAudioDevice::MixerAudioDevice() : MixerAudioDevice(MixerLibrary::DefaultNames()) {}

MixerAudioDevice::MixerAudioDevice(std::vector<std::string> libraryNames)
    : m_libraryNames(std::move(libraryNames)) {}

void MixerAudioDevice::Start() {
    if (m_started) return;
    // Set before the worker starts, so a repeated Start, also the one inside Open, launches
    // nothing more.
    m_started = true;
    m_opening = WorkerThread([this] { // every member is made by now (at once where there are no threads)
        {
            SdlSettings::Reader reading; // SDL's audio start reads SDL's settings
            OpenMixer();
        }
        SDL_TLSCleanup(); // SDL keeps error texts per thread; this thread's go with it
        // Has to be the last step: the release store pairs with the acquire load in Settle, which
        // then joins without a real wait.
        m_openingDone.store(true, std::memory_order_release);
    });
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!m_started) return;
    // Dropped first, because Open may still run Opened, which would start these sounds only to
    // halt them.
    m_waiting.clear();
    if (!Open()) return;
    m_mixer->HaltChannel(-1); // nothing may still read a chunk that is about to go
    // The chunks are freed with a function taken from the library, so they go while m_mixer is
    // still usable.
    m_chunks.clear();
    m_mixer->CloseAudio();
    m_mixer->Quit();
    if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The blocking way to the result: starts the opening if need be and waits for the worker to
// finish.
bool MixerAudioDevice::Open() {
    Start();
    if (!m_settled) {
        m_opening.join(); // what the thread set is seen from here on
        Opened();
    }
    return m_open;
}

// The way that does not block: it takes over the result only once the worker has reported that it
// is done.
bool MixerAudioDevice::Settle() {
    if (!m_settled && m_started && m_openingDone.load(std::memory_order_acquire)) {
        m_opening.join();
        Opened();
    }
    return m_open;
}

void MixerAudioDevice::Opened() {
    m_settled = true;
    // Emptied before anything plays, since Pause, SetVolume and the others look in m_waiting first
    // and would miss the channel. If the mixer did not open, the waiting voices simply end here.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    if (!m_open) return;
    const double now = Now();
    for (auto& [voice, w] : waiting) {
        const double elapsed = w.clock.Elapsed(now);
        // A 2 second clip asked for 3 seconds ago is skipped, while a loop never runs out.
        if (!w.request.loop && w.request.clip && elapsed >= w.request.clip->length())
            continue; // it has ended
        // PlayNow starts the channel sounding, so a voice paused while it waited has to be paused
        // again on the channel.
        if (PlayNow(voice, w.request, &w.clock) && w.clock.paused()) {
            const int ch = ChannelOf(voice);
            if (ch >= 0) m_mixer->Pause(ch);
        }
    }
}

void MixerAudioDevice::OpenMixer() {
    // Built in a local and handed to m_mixer only at the end, so each early return leaves the
    // device closed with nothing to undo later.
    auto mixer = std::make_unique<MixerLibrary>(m_libraryNames);
    if (!mixer->ok()) {
        spdlog::warn("no sound: {}", mixer->error());
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            spdlog::warn("no sound: the audio system did not start ({})", SDL_GetError());
            return;
        }
        // Only an audio subsystem started here is shut down by this device; one that was already
        // running is left alone.
        m_ownsAudioSubsystem = true;
    }
    mixer->Init(MIX_INIT_OGG); // WAV needs nothing; without Ogg support only .ogg clips stay silent
    // Stereo at 44100 Hz with buffers of 1024 frames, about 23 ms of sound each.
    if (mixer->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("no sound: the mixer did not open ({})", Mix_GetError());
        mixer->Quit();
        if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_ownsAudioSubsystem = false;
        return;
    }
    m_channelVoice.assign(static_cast<size_t>(mixer->AllocateChannels(kFirstChannels)), 0);
    spdlog::info("Sound through {} on SDL's {} audio driver", mixer->name(),
                 SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown");
    m_mixer = std::move(mixer);
    m_open = true;
}

// Reads a file once and shares the chunk between all voices that play it; chunks stay until the
// device is destroyed. A null entry for a failed file means that neither the read nor the warning
// is repeated.
Mix_Chunk* MixerAudioDevice::Load(const AudioClip& clip) {
    std::string path = clip.path().string();
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second.get();
    Mix_Chunk* chunk = m_mixer->LoadWAV(path.c_str());
    if (!chunk) spdlog::warn("sound '{}' stays silent: {} ({})", clip.name(), path, Mix_GetError());
    m_chunks.emplace(path, std::unique_ptr<Mix_Chunk, FreeChunk>(
                               chunk, {m_mixer->FreeChunk})); // a failure is remembered too
    return chunk;
}

// Takes the first idle channel, or doubles their number when all are busy. With 16 busy it asks
// for 32 and returns 16, the first new one; at kMostChannels, or if the mixer grants no more, it
// returns -1.
int MixerAudioDevice::FreeChannel() {
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (!m_mixer->Playing(static_cast<int>(i))) return static_cast<int>(i);
    int have = static_cast<int>(m_channelVoice.size());
    if (have >= kMostChannels) return -1;
    int now = m_mixer->AllocateChannels(std::min(have * 2, kMostChannels));
    m_channelVoice.resize(static_cast<size_t>(now), 0);
    return now > have ? have : -1;
}

int MixerAudioDevice::ChannelOf(Voice voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return -1;
    int ch = it->second.channel;
    // If voice 5 ended on channel 3 and voice 9 took that channel over, m_channelVoice[3] is 9, so
    // voice 5 finds nothing and cannot halt or pause its successor.
    if (ch < 0 || static_cast<size_t>(ch) >= m_channelVoice.size() || m_channelVoice[ch] != voice) return -1;
    // The mixer reports a paused channel as playing too, so a paused voice keeps its channel.
    return m_mixer->Playing(ch) ? ch : -1;
}

AudioDevice::Voice MixerAudioDevice::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    if (!Settle()) {
        // Settled but not open means the opening failed for good; not settled means it is still
        // under way, and the voice is queued under a handle that is valid at once.
        if (m_settled) return 0; // the mixer did not open: no sound
        const Voice voice = NewVoice();
        Waiting w{request, {}};
        w.clock.Start(Now());
        m_waiting.emplace(voice, std::move(w));
        return voice;
    }
    return PlayNow(NewVoice(), request, nullptr);
}

// Takes the voice number from the caller, so a sound that waited keeps the handle its source
// already holds. Returns 0 when the clip cannot be read or no channel is to be had.
AudioDevice::Voice MixerAudioDevice::PlayNow(Voice voice, const PlayRequest& request,
                                             const VoiceClock* clock) {
    Mix_Chunk* chunk = Load(*request.clip);
    if (!chunk) return 0;
    // Nothing announces that a voice has run out, so ended ones are swept here; otherwise the map
    // would grow with each sound played.
    std::erase_if(m_voices, [this](const auto& v) { return ChannelOf(v.first) < 0; });
    int ch = FreeChannel();
    if (ch < 0) {
        spdlog::warn("sound '{}' dropped: all {} channels are busy", request.clip->name(),
                     m_channelVoice.size());
        return 0;
    }
    m_mixer->Volume(
        ch,
        MixVolume(request.volume)); // before it starts, so it never sounds at the last voice's volume
    // To the mixer, -1 means repeat without end and 0 means play once.
    if (m_mixer->PlayChannel(ch, chunk, request.loop ? -1 : 0) < 0) {
        spdlog::warn("sound '{}' did not play: {}", request.clip->name(), Mix_GetError());
        return 0;
    }
    m_channelVoice[static_cast<size_t>(ch)] = voice;
    State s{ch, request.clip->length(), request.loop, {}};
    if (clock)
        s.clock = *clock; // the time it waited counts as played
    else
        s.clock.Start(Now());
    m_voices.emplace(voice, s);
    return voice;
}

void MixerAudioDevice::Stop(Voice voice) {
    // Comes first here and in the calls below, because it may move the voice from m_waiting to a
    // channel.
    Settle();
    m_waiting.erase(voice);
    int ch = ChannelOf(voice);
    if (ch >= 0) m_mixer->HaltChannel(ch);
    m_voices.erase(voice);
}

void MixerAudioDevice::Pause(Voice voice) {
    Settle();
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) return it->second.clock.Pause(Now());
    int ch = ChannelOf(voice);
    if (ch < 0 || m_mixer->Paused(ch)) return;
    m_mixer->Pause(ch);
    // The entry is sure to exist, as ChannelOf has just found it. Clock and channel must be paused
    // together, or Position would drift from what is heard.
    m_voices.at(voice).clock.Pause(Now());
}

void MixerAudioDevice::Resume(Voice voice) {
    Settle();
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) return it->second.clock.Resume(Now());
    int ch = ChannelOf(voice);
    if (ch < 0 || !m_mixer->Paused(ch)) return;
    m_mixer->Resume(ch);
    m_voices.at(voice).clock.Resume(Now());
}

void MixerAudioDevice::SetVolume(Voice voice, float volume) {
    Settle();
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) {
        // Kept as given; MixVolume clamps it when the sound starts.
        it->second.request.volume = volume;
        return;
    }
    int ch = ChannelOf(voice);
    if (ch >= 0) m_mixer->Volume(ch, MixVolume(volume));
}

bool MixerAudioDevice::IsPlaying(Voice voice) const {
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) { // as it would be, were it sounding
        const Waiting& w = it->second;
        // The clip cannot be null here, because Play refuses a request without one before it
        // queues anything.
        return !w.clock.paused() && (w.request.loop || w.clock.Elapsed(Now()) < w.request.clip->length());
    }
    int ch = ChannelOf(voice);
    return ch >= 0 && !m_mixer->Paused(ch);
}

bool MixerAudioDevice::IsPaused(Voice voice) const {
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) return it->second.clock.paused();
    int ch = ChannelOf(voice);
    return ch >= 0 && m_mixer->Paused(ch);
}

float MixerAudioDevice::Position(Voice voice) const {
    const VoiceClock* clock = nullptr;
    double length = 0;
    bool loop = false;
    if (auto it = m_waiting.find(voice); it != m_waiting.end()) {
        clock = &it->second.clock, length = it->second.request.clip->length(), loop = it->second.request.loop;
        if (!loop && clock->Elapsed(Now()) >= length) return 0;
    } else {
        if (ChannelOf(voice) < 0) return 0;
        const State& s = m_voices.at(voice);
        clock = &s.clock, length = s.length, loop = s.loop;
    }
    // The mixer does not report how far a chunk has played: the clock does.
    double t = clock->Elapsed(Now());
    // A 3 second loop after 7.5 seconds is at 1.5, while a clip played once stops at its length. A
    // length of 0 is left out because fmod by zero gives NaN.
    if (length > 0) t = loop ? std::fmod(t, length) : std::min(t, length);
    return static_cast<float>(t);
}

} // namespace Engine

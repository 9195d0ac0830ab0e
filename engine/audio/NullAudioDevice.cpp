/*
 * Simulates playback by arithmetic on clocks: each voice keeps its clip's length and a VoiceClock,
 * and whether it still sounds is worked out from the elapsed time whenever someone asks. Nothing
 * marks a voice as finished, so an ended one may linger in the table until a later Play or Stop
 * removes it, and the queries therefore test Alive besides looking the voice up. Changes that take
 * effect are also logged as events.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/assets/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

NullAudioDevice* NullAudioDevice::Active() {
    return dynamic_cast<NullAudioDevice*>(&AudioDevice::Current());
}

// The comparison is strict: a 2 s one-shot is alive at 1.9 s and over at 2.0 s, and one of zero
// length is over at once.
bool NullAudioDevice::Alive(const State& s) const {
    return s.loop || s.clock.Elapsed(Now()) < s.length;
}

void NullAudioDevice::Record(Kind kind, Voice voice, const State& s) {
    // Dropping the oldest before the push keeps the log from exceeding kKeptEvents.
    if (m_events.size() == kKeptEvents) m_events.pop_front();
    m_events.push_back({kind, voice, s.clip, s.volume, s.pitch, s.loop, Now()});
}

AudioDevice::Voice NullAudioDevice::Play(const PlayRequest& request) {
    if (!request.clip) return 0;
    // One-shots that simply run out are never stopped by anyone, so they are swept here to keep
    // the table small.
    std::erase_if(m_voices, [this](const auto& v) { return !Alive(v.second); });
    Voice voice = NewVoice();
    State s{request.clip->name(), request.clip->length(), request.volume, request.pitch, request.loop, {}};
    s.clock.Start(Now());
    // Must come before the move below, which empties the clip name out of s.
    Record(Kind::Play, voice, s);
    m_voices.emplace(voice, std::move(s));
    return voice;
}

void NullAudioDevice::Stop(Voice voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return;
    // A voice that had already run out is erased without a Stop event.
    if (Alive(it->second)) Record(Kind::Stop, voice, it->second);
    m_voices.erase(it);
}

void NullAudioDevice::Pause(Voice voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || it->second.clock.paused() || !Alive(it->second)) return;
    it->second.clock.Pause(Now());
    Record(Kind::Pause, voice, it->second);
}

void NullAudioDevice::Resume(Voice voice) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !it->second.clock.paused()) return;
    it->second.clock.Resume(Now());
    Record(Kind::Resume, voice, it->second);
}

void NullAudioDevice::SetVolume(Voice voice, float volume) {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !Alive(it->second) || it->second.volume == volume) return;
    it->second.volume = volume;
    Record(Kind::Volume, voice, it->second);
}

bool NullAudioDevice::IsPlaying(Voice voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && !it->second.clock.paused() && Alive(it->second);
}

bool NullAudioDevice::IsPaused(Voice voice) const {
    auto it = m_voices.find(voice);
    return it != m_voices.end() && it->second.clock.paused() && Alive(it->second);
}

float NullAudioDevice::Position(Voice voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !Alive(it->second)) return 0;
    double t = it->second.clock.Elapsed(Now());
    // Folds a loop's time into one pass: 5 s into a 2 s loop gives 1 s. The length test avoids
    // fmod by zero, which is NaN.
    if (it->second.loop && it->second.length > 0) t = std::fmod(t, it->second.length);
    return static_cast<float>(t);
}

size_t NullAudioDevice::playingCount() const {
    return static_cast<size_t>(std::count_if(m_voices.begin(), m_voices.end(), [this](const auto& v) {
        return !v.second.clock.paused() && Alive(v.second);
    }));
}

} // namespace Engine

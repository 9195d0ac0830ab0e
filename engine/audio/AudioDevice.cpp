/*
 * Holds the one current audio device and does the time arithmetic for voices.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

void VoiceClock::Start(double now) {
    m_startedAt = now;
    m_paused = false;
}

void VoiceClock::Pause(double now) {
    // A second Pause must not move m_pausedAt, or paused time would count as played.
    if (m_paused) return;
    m_paused = true;
    m_pausedAt = now;
}

void VoiceClock::Resume(double now) {
    if (!m_paused) return;
    m_paused = false;
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 15,
    // the start becomes 13, so at 16 the elapsed time is 3.
    m_startedAt += now - m_pausedAt;
}

double VoiceClock::Elapsed(double now) const {
    return (m_paused ? m_pausedAt : now) - m_startedAt;
}

AudioDevice& AudioDevice::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<NullAudioDevice>();
    return *slot;
}

void AudioDevice::SetCurrent(std::unique_ptr<AudioDevice> device) {
    auto& slot = Slot();
    slot.reset(); // the old one closes before a new one opens the same hardware
    slot = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

AudioDevice::Voice AudioDevice::NewVoice() {
    // One counter for all devices, so a handle from a replaced device never matches a new voice.
    static Voice next = 0;
    return ++next;
}

double AudioDevice::Now() {
    return Time::realtimeAsDouble();
}

} // namespace Engine

#pragma once
// A tiny synthesiser for the sound effects and the music loops: oscillators with
// pitch sweeps and envelopes, filtered noise, mixed into mono float tracks.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace AssetGen {

constexpr int kSampleRate = 44100;

float Midi(float note); // 69 = A4 = 440 Hz

enum class Wave { Sine, Triangle, Square, Saw, Bell, Noise };

// One sounding note. The envelope rises over `attack`, falls exponentially with the
// time constant `decay` (0 holds it), and fades to exactly zero over the last `release`
// seconds of `length`.
struct Voice {
    Wave wave = Wave::Sine;
    float freq = 440;
    float freqEnd = 0; // > 0: an exponential sweep to this frequency over the length
    float amp = 0.5f;
    float length = 0.2f;
    float attack = 0.004f;
    float decay = 0;
    float release = 0.01f;
    float cutoff = 0, cutoffEnd = 0; // noise only: low-pass corner in Hz (0 = open)
    bool highPass = false;           // noise only: keep what the low-pass removes
    float vibrato = 0;               // depth in semitones, at 5.5 Hz
    float detune = 0;                // cents
};

class Track {
public:
    // A loop wraps everything that runs past its end back to its start, so it joins
    // itself without a seam; a one-shot grows to fit what is played.
    static Track OneShot() { return Track(0, false); }
    static Track Loop(size_t samples) { return Track(samples, true); }

    void Play(float start, const Voice& voice);
    void Normalise(float peak); // scales so the loudest sample reaches `peak`
    const std::vector<float>& samples() const { return m_S; }

private:
    Track(size_t samples, bool loop) : m_S(samples, 0.f), m_Loop(loop) {}
    void Add(size_t index, float value);

    std::vector<float> m_S;
    bool m_Loop;
    uint32_t m_Noise = 0x2545F491u; // the noise generator's state: every run sounds the same
};

// 16-bit PCM, mono, 44.1 kHz.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples);

} // namespace AssetGen

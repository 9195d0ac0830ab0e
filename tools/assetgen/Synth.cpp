/*
 * Turns voices into samples and samples into a WAV file. Play computes an envelope and a noise or
 * oscillator value for each sample and passes the product to Add, which grows a one-shot or wraps
 * a loop. Voices sum without a limit, so Normalise belongs after the last Play and before
 * WriteWav, which clips whatever lies beyond 1.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <spdlog/spdlog.h>

namespace AssetGen {

namespace {
constexpr double kTau = 6.283185307179586;

double Oscillator(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle:
        return 2 / 3.141592653589793 * std::asin(std::sin(phase));
    case Wave::Square: { // a few odd harmonics: full but not harsh
        double v = 0;
        for (int k = 1; k <= 9; k += 2) v += std::sin(k * phase) / k;
        return v * 1.1;
    }
    case Wave::Saw: {
        double v = 0;
        for (int k = 1; k <= 8; ++k) v += std::sin(k * phase) / k;
        return v * 0.6;
    }
    case Wave::Bell: // inharmonic partials of a small struck bar
        return std::sin(phase) + 0.35 * std::sin(2.76 * phase) + 0.15 * std::sin(5.4 * phase);
    case Wave::Noise:
        return 0;
    }
    return 0;
}
} // namespace

float Midi(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

void Track::Add(size_t index, float value) {
    if (m_Loop) {
        // A loop needs at least one sample, since the index is taken modulo its size. In a loop of
        // 1000 samples, index 1005 lands on 5.
        m_S[index % m_S.size()] += value;
        return;
    }
    if (index >= m_S.size()) m_S.resize(index + 1, 0.f);
    m_S[index] += value;
}

void Track::Play(float start, const Voice& v) {
    const size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
    const size_t count = static_cast<size_t>(std::lround(v.length * kSampleRate));
    const double detune = std::pow(2.0, v.detune / 1200.0);
    double phase = 0, low = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Runs from 0 at the first sample to exactly 1 at the last; a single-sample voice stays at
        // 0 to avoid dividing by zero.
        const double along = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        double env = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        if (v.decay > 0) env *= std::exp(-t / v.decay);
        const double left = v.length - t;
        if (v.release > 0 && left < v.release) env *= std::max(0.0, left / v.release);
        if (i + 1 == count) env = 0; // every note ends silent, so nothing clicks

        double value;
        if (v.wave == Wave::Noise) {
            m_Noise = m_Noise * 1664525u + 1013904223u;
            // The top 24 bits give a value from -1 up to just under 1.
            double white = static_cast<double>(m_Noise >> 8) / (1u << 23) - 1.0;
            double cutoff = v.cutoff;
            // Glides by equal ratios: halfway from 900 to 150 Hz the corner is about 367 Hz, not
            // 525.
            if (v.cutoff > 0 && v.cutoffEnd > 0) cutoff = v.cutoff * std::pow(v.cutoffEnd / v.cutoff, along);
            if (cutoff > 0) {
                // One-pole low-pass: low moves a fraction k towards each new value. At 900 Hz k is
                // about 0.12.
                double k = 1 - std::exp(-kTau * cutoff / kSampleRate);
                low += (white - low) * k;
                value = v.highPass ? white - low : low * 1.6;
            } else {
                value = white;
            }
        } else {
            double f = v.freq * detune;
            if (v.freqEnd > 0) f *= std::pow(v.freqEnd / v.freq, along);
            if (v.vibrato > 0)
                f *= std::pow(2.0, v.vibrato / 12 * std::sin(kTau * 5.5 * t) * std::min(1.0, t / 0.2));
            // Phase is accumulated instead of computed from f * t, so the wave stays continuous
            // while sweeps and vibrato change f.
            phase += kTau * f / kSampleRate;
            value = Oscillator(v.wave, phase);
        }
        Add(first + i, static_cast<float>(value * env * v.amp));
    }
}

void Track::Normalise(float peak) {
    float loudest = 0;
    for (float s : m_S) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty track has no peak to scale, and dividing by it would fail.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : m_S) s *= gain;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // A failed open also leaves the stream in a failed state, so it is reported here.
    if (!out) {
        spdlog::error("assetgen: cannot write {}", file.string());
        return false;
    }
    return true;
}

} // namespace AssetGen

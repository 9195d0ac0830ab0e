// The two music loops. Each is a whole number of bars rendered into a loop track, so
// the notes that ring past the end carry on at the start and the loop has no seam.
#include <vector>

#include "Sounds.h"

namespace AssetGen {

namespace {

struct Note {
    float beat;   // when, in beats from the start of the loop
    float length; // in beats
    float pitch;  // MIDI
};

class Score {
public:
    Score(float bpm, int beatsPerBar, int bars)
        : m_Beat(60.f / bpm), m_Track(Track::Loop(static_cast<size_t>(beatsPerBar) * bars *
                                                  static_cast<size_t>(kSampleRate * 60 / bpm))) {}

    float Seconds(float beats) const { return beats * m_Beat; }

    void Lead(const std::vector<Note>& notes, Wave wave, float amp, float decay) {
        for (const auto& n : notes) {
            Voice v;
            v.wave = wave;
            v.freq = Midi(n.pitch);
            v.length = Seconds(n.length) + 0.25f; // rings on a little past its beat
            v.amp = amp;
            v.attack = 0.006f;
            v.decay = decay;
            v.release = 0.12f;
            m_Track.Play(Seconds(n.beat), v);
        }
    }

    void Pad(float beat, float beats, std::initializer_list<float> chord, float amp) {
        for (float pitch : chord)
            for (float cents : {-4.f, 4.f}) {
                Voice v;
                v.freq = Midi(pitch);
                v.detune = cents;
                v.length = Seconds(beats) + 0.3f;
                v.amp = amp;
                v.attack = 0.25f;
                v.release = 0.45f;
                m_Track.Play(Seconds(beat), v);
            }
    }

    void Bass(float beat, float beats, float pitch, float amp) {
        Voice v;
        v.wave = Wave::Triangle;
        v.freq = Midi(pitch);
        v.length = Seconds(beats);
        v.amp = amp;
        v.decay = 0.45f;
        v.release = 0.06f;
        m_Track.Play(Seconds(beat), v);
    }

    void Kick(float beat, float amp) {
        Voice v;
        v.freq = 120;
        v.freqEnd = 45;
        v.length = 0.18f;
        v.amp = amp;
        v.decay = 0.07f;
        m_Track.Play(Seconds(beat), v);
    }

    void Hat(float beat, float amp) {
        Voice v;
        v.wave = Wave::Noise;
        v.cutoff = 6000;
        v.highPass = true;
        v.length = 0.04f;
        v.amp = amp;
        v.decay = 0.012f;
        m_Track.Play(Seconds(beat), v);
    }

    Track Take() { return std::move(m_Track); }

private:
    float m_Beat;
    Track m_Track;
};

// In play: a bright 120 bpm tune in C major over C - Am - F - G, twice.
Track GameLoop() {
    Score s(120, 4, 8);
    const std::vector<Note> melody = {
        {0, 1, 76},  {1, .5f, 79},  {1.5f, .5f, 81},  {2, 1, 79},  {3, 1, 76},  // C
        {4, 1, 72},  {5, .5f, 76},  {5.5f, .5f, 74},  {6, 2, 72},               // Am
        {8, 1, 69},  {9, .5f, 72},  {9.5f, .5f, 74},  {10, 1, 77}, {11, 1, 76}, // F
        {12, 1, 74}, {13, .5f, 71}, {13.5f, .5f, 72}, {14, 2, 74},              // G
        {16, 1, 76}, {17, .5f, 79}, {17.5f, .5f, 84}, {18, 1, 83}, {19, 1, 79}, // C
        {20, 1, 81}, {21, .5f, 79}, {21.5f, .5f, 76}, {22, 2, 72},              // Am
        {24, 1, 74}, {25, .5f, 77}, {25.5f, .5f, 81}, {26, 1, 79}, {27, 1, 77}, // F
        {28, 1, 79}, {29, .5f, 77}, {29.5f, .5f, 74}, {30, 1, 71}, {31, 1, 74}, // G
    };
    s.Lead(melody, Wave::Triangle, 0.36f, 0.35f);
    const float roots[] = {48, 45, 41, 43};
    const std::initializer_list<float> chords[] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 4.f;
        const float root = roots[bar % 4];
        s.Pad(at, 4, chords[bar % 4], 0.035f);
        for (float b : {0.f, 1.f, 1.5f, 2.f, 3.f})
            s.Bass(at + b, b == 1.5f ? 0.5f : 0.9f, b == 3 ? root + 7 : root, 0.2f);
        s.Kick(at, 0.3f);
        s.Kick(at + 2, 0.26f);
        for (int e = 0; e < 8; ++e) s.Hat(at + e * 0.5f, e % 2 ? 0.1f : 0.05f);
    }
    return s.Take();
}

// The home screen: a music-box waltz at 90 bpm in F major, F - Dm - Bb - C - F - Dm - Gm - C.
Track HomeLoop() {
    Score s(90, 3, 8);
    const std::vector<Note> melody = {
        {0, 1, 72},  {1, 1, 77},  {2, 1, 81},  // F
        {3, 2, 86},  {5, 1, 84},               // Dm
        {6, 1, 82},  {7, 1, 81},  {8, 1, 79},  // Bb
        {9, 2, 81},  {11, 1, 79},              // C
        {12, 1, 77}, {13, 1, 81}, {14, 1, 84}, // F
        {15, 1, 86}, {16, 1, 84}, {17, 1, 81}, // Dm
        {18, 1, 82}, {19, 1, 81}, {20, 1, 79}, // Gm
        {21, 2, 76}, {23, 1, 79},              // C
    };
    s.Lead(melody, Wave::Bell, 0.3f, 0.6f);
    const float roots[] = {41, 38, 46, 36, 41, 38, 43, 36};
    const std::initializer_list<float> chords[] = {{65, 69, 72}, {62, 65, 69}, {62, 65, 70}, {64, 67, 72},
                                                   {65, 69, 72}, {62, 65, 69}, {62, 67, 70}, {64, 67, 70}};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = bar * 3.f;
        s.Bass(at, 2.8f, roots[bar], 0.22f);
        s.Pad(at, 3, chords[bar], 0.03f);
        for (float b : {1.f, 2.f})
            for (float pitch : chords[bar]) s.Lead({{at + b, 0.5f, pitch}}, Wave::Sine, 0.06f, 0.2f);
    }
    return s.Take();
}

} // namespace

std::vector<MusicDef> MusicLoops() {
    return {{"e_music_game", GameLoop}, {"e_BGM2", HomeLoop}};
}

} // namespace AssetGen

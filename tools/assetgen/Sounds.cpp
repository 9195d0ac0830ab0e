/*
 * Renders the sound effects and music loops to WAV files. The helpers at the top fill in a Voice,
 * and the sound functions place voices on a track at start times in seconds. Track::Play adds each
 * voice to what is already there, so one sound is a sum of layers. Effects pairs the functions
 * with file names, and BuildSounds runs each on a fresh track, scales its peak and writes it.
 * Because of that scaling, an amp sets a layer's share of its own sound and not the final
 * loudness.
 */
#include "Sounds.h"

#include <filesystem>

namespace AssetGen {

namespace {

// Attack and release keep the Voice defaults of 4 ms and 10 ms unless the caller changes them
// afterwards. With decay left at 0 the note holds its level until the release.
Voice Tone(Wave wave, float freq, float length, float amp, float decay = 0) {
    Voice v;
    v.wave = wave;
    v.freq = freq;
    v.length = length;
    v.amp = amp;
    v.decay = decay;
    return v;
}

// Both pitches must be above zero: Play takes the ratio to / from, and reads an end pitch of 0 as
// no sweep at all.
Voice Sweep(Wave wave, float from, float to, float length, float amp, float decay = 0) {
    Voice v = Tone(wave, from, length, amp, decay);
    v.freqEnd = to;
    return v;
}

// A cutoffEnd of 0 keeps the filter at cutoff for the whole length; a positive one glides it
// there, as in 3000 to 800 for a sound that grows duller.
Voice Noise(float length, float amp, float cutoff, float cutoffEnd = 0, float decay = 0) {
    Voice v;
    v.wave = Wave::Noise;
    v.length = length;
    v.amp = amp;
    v.cutoff = cutoff;
    v.cutoffEnd = cutoffEnd;
    v.decay = decay;
    return v;
}

// A tiny transient that gives a sound its edge.
void Tick(Track& t, float at, float amp) {
    // The default 4 ms attack would use up a third of this 12 ms burst, so it is cut to 0.5 ms
    // below. With highPass set, the 5000 Hz corner removes the low part and leaves the hiss.
    Voice v = Noise(0.012f, amp, 5000, 0, 0.003f);
    v.highPass = true;
    v.attack = 0.0005f;
    t.Play(at, v);
}

// Notes start step seconds apart but sound for length seconds, so they overlap when length is the
// larger. Lose uses 0.22 and 0.3, which makes neighbours share 0.08 s.
void Arpeggio(Track& t, float at, std::initializer_list<float> notes, float step, float length, Wave wave,
              float amp, float decay) {
    float when = at;
    for (float n : notes) {
        t.Play(when, Tone(wave, Midi(n), length, amp, decay));
        when += step;
    }
}

void Sparkle(Track& t, float at, std::initializer_list<float> notes, float step) {
    Arpeggio(t, at, notes, step, 0.25f, Wave::Sine, 0.12f, 0.07f);
}

// ---- clicks and board sounds: short and crisp ----

void Click(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 1400, 900, 0.045f, 0.8f, 0.015f));
    Tick(t, 0, 0.3f);
}
void Click2(Track& t) {
    t.Play(0, Sweep(Wave::Triangle, 1800, 2400, 0.06f, 0.6f, 0.03f));
    t.Play(0.03f, Tone(Wave::Triangle, 2400, 0.05f, 0.45f, 0.02f));
}
void ButtonClick(Track& t) {
    t.Play(0, Sweep(Wave::Square, 700, 500, 0.04f, 0.45f, 0.012f));
    t.Play(0, Tone(Wave::Sine, 1400, 0.02f, 0.3f, 0.006f));
}
void BlockClick(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 520, 440, 0.035f, 0.7f, 0.012f));
    Tick(t, 0, 0.25f);
}
void BlockPut(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 180, 110, 0.12f, 0.9f, 0.04f));
    t.Play(0, Tone(Wave::Triangle, 600, 0.03f, 0.25f, 0.01f));
}
void BlockPut2(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 240, 150, 0.12f, 0.9f, 0.045f));
    t.Play(0, Tone(Wave::Triangle, 820, 0.035f, 0.25f, 0.012f));
}
void BlockRotate(Track& t) {
    Voice air = Noise(0.14f, 0.3f, 1500, 5000);
    air.attack = 0.03f;
    air.release = 0.05f;
    t.Play(0, air);
    t.Play(0, Sweep(Wave::Sine, 500, 900, 0.12f, 0.3f, 0.05f));
}
// The pitch falls to 26% of its start within 0.16 s, so a pop from 700 Hz ends at 182 Hz. The tick
// shares the start time to sharpen the onset.
void Pop(Track& t, float at, float from, float amp) {
    t.Play(at, Sweep(Wave::Sine, from, from * 0.26f, 0.16f, amp, 0.06f));
    Tick(t, at, 0.2f);
}
void BlockRemove(Track& t) {
    Pop(t, 0, 700, 0.8f);
}
void BlockRemoveSeries(Track& t) {
    // Pops start at 0, 0.07, 0.14, 0.21 and 0.28 s, from 600 up to 1000 Hz. Each lasts 0.16 s, so
    // they run into one another.
    for (int i = 0; i < 5; ++i) Pop(t, i * 0.07f, 600.f + 100.f * i, 0.7f);
}
void Destroy(Track& t) {
    t.Play(0, Noise(0.25f, 0.5f, 3000, 800, 0.08f));
    t.Play(0, Sweep(Wave::Sine, 900, 200, 0.2f, 0.4f, 0.06f));
}

// ---- booms ----

void Boom(Track& t) {
    // The layers add up to more than full scale at the start; this is fine on a float track, which
    // is scaled down before it is written.
    t.Play(0, Sweep(Wave::Sine, 110, 38, 0.7f, 1.0f, 0.25f));
    t.Play(0, Noise(0.6f, 0.6f, 900, 150, 0.18f));
    Tick(t, 0, 0.4f);
}
void Bomb2(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 90, 30, 1.1f, 1.0f, 0.4f));
    t.Play(0, Noise(1.0f, 0.7f, 2500, 120, 0.3f));
    for (float at : {0.15f, 0.3f, 0.45f}) t.Play(at, Noise(0.05f, 0.25f, 4000, 1500, 0.015f));
    Tick(t, 0, 0.5f);
}

// ---- wins, losses and rewards ----

void Lose(Track& t) {
    Arpeggio(t, 0, {67, 64, 60}, 0.22f, 0.3f, Wave::Square, 0.3f, 0.25f);
    // The last note slides down one semitone, from 55 to 54. It starts at 0.66 s, three steps of
    // 0.22, just where a fourth arpeggio note would fall, so a change to the step must move it
    // too.
    Voice last = Sweep(Wave::Square, Midi(55), Midi(54), 0.75f, 0.32f, 0.5f);
    last.vibrato = 0.25f;
    last.release = 0.15f;
    t.Play(0.66f, last);
}
void GameWin(Track& t) {
    Arpeggio(t, 0, {72, 76, 79, 84}, 0.1f, 0.25f, Wave::Triangle, 0.45f, 0.15f);
    // The arpeggio's last note starts at 0.3 s, so the full chord enters 0.15 s later while that
    // note still rings.
    for (float n : {72.f, 76.f, 79.f, 84.f}) t.Play(0.45f, Tone(Wave::Bell, Midi(n), 0.9f, 0.22f, 0.35f));
    Sparkle(t, 0.5f, {91, 96, 100}, 0.08f);
}
void UpLevel(Track& t) {
    Arpeggio(t, 0, {72, 76, 79, 84, 88}, 0.07f, 0.18f, Wave::Square, 0.28f, 0.08f);
    t.Play(0.38f, Tone(Wave::Bell, Midi(91), 0.5f, 0.3f, 0.2f));
    Sparkle(t, 0.4f, {96, 100, 103}, 0.05f);
}
void UpLevel2(Track& t) {
    for (float at : {0.f, 0.2f})
        for (float n : {72.f, 76.f, 79.f}) t.Play(at, Tone(Wave::Saw, Midi(n), 0.18f, 0.22f, 0.2f));
    for (float n : {77.f, 81.f, 84.f}) {
        Voice v = Tone(Wave::Saw, Midi(n), 0.6f, 0.24f, 0.5f);
        v.vibrato = 0.12f;
        v.release = 0.12f;
        t.Play(0.42f, v);
    }
}
void Coin(Track& t) {
    // No decay here: the first note stays level and ends at 0.08 s, exactly when the higher second
    // note begins.
    t.Play(0, Tone(Wave::Square, Midi(83), 0.08f, 0.4f));
    t.Play(0.08f, Tone(Wave::Square, Midi(88), 0.35f, 0.4f, 0.15f));
}
void AddLevel(Track& t) {
    t.Play(0, Tone(Wave::Bell, Midi(81), 0.7f, 0.45f, 0.3f));
    t.Play(0.1f, Tone(Wave::Bell, Midi(88), 0.6f, 0.35f, 0.25f));
}

// A clear of n lines at once: the more lines, the higher and longer the chime.
template <int N>
void ComboDestroy(Track& t) {
    static constexpr float roots[] = {72, 74, 76, 79, 81, 84};
    const float root = roots[N - 1];
    t.Play(0, Noise(0.2f, 0.3f, 3500, 900, 0.06f));
    float at = 0.02f;
    for (int i = 0; i < N + 1; ++i) {
        static constexpr float steps[] = {0, 4, 7, 12, 16, 19, 24};
        t.Play(at, Tone(Wave::Bell, Midi(root + steps[i]), 0.45f, 0.3f, 0.18f));
        at += 0.05f;
    }
}

// The encouragement words: each grander than the last.
void Good(Track& t) {
    Arpeggio(t, 0, {72, 76, 79}, 0.08f, 0.5f, Wave::Bell, 0.35f, 0.2f);
}
void Great(Track& t) {
    Arpeggio(t, 0, {74, 78, 81, 86}, 0.07f, 0.55f, Wave::Bell, 0.33f, 0.22f);
}
void Amazing(Track& t) {
    Arpeggio(t, 0, {76, 80, 83, 88, 92}, 0.06f, 0.3f, Wave::Triangle, 0.35f, 0.15f);
    for (float n : {76.f, 80.f, 83.f}) t.Play(0.32f, Tone(Wave::Bell, Midi(n), 0.7f, 0.2f, 0.3f));
}
void Unbelievable(Track& t) {
    Arpeggio(t, 0, {77, 81, 84, 89, 93, 96}, 0.055f, 0.25f, Wave::Square, 0.25f, 0.12f);
    for (float n : {77.f, 81.f, 84.f, 89.f}) {
        Voice v = Tone(Wave::Saw, Midi(n), 0.9f, 0.16f, 0.6f);
        v.vibrato = 0.1f;
        v.release = 0.2f;
        t.Play(0.36f, v);
    }
    Sparkle(t, 0.4f, {98, 101, 105, 108}, 0.06f);
}

// ---- counters and items ----

void NumAdd(Track& t) {
    t.Play(0, Sweep(Wave::Sine, 1200, 1500, 0.05f, 0.6f, 0.02f));
}
void NumAdd2(Track& t) {
    t.Play(0, Tone(Wave::Sine, 1500, 0.045f, 0.55f, 0.018f));
    t.Play(0.05f, Tone(Wave::Sine, 2000, 0.05f, 0.55f, 0.02f));
}
void DownNum(Track& t) {
    Voice v = Tone(Wave::Square, 880, 0.16f, 0.4f);
    v.release = 0.03f;
    t.Play(0, v);
}
void RefreshItem(Track& t) {
    // Of the 0.5 s, 0.2 go to the rise and 0.2 to the fade, which leaves 0.1 s at full level while
    // the filter opens from 1200 to 6000 Hz.
    Voice swell = Noise(0.5f, 0.2f, 1200, 6000);
    swell.attack = 0.2f;
    swell.release = 0.2f;
    t.Play(0, swell);
    Arpeggio(t, 0, {84, 86, 88, 91, 93, 96}, 0.035f, 0.2f, Wave::Sine, 0.3f, 0.08f);
}
void Refresh(Track& t) {
    Voice air = Noise(0.35f, 0.35f, 400, 6000);
    air.attack = 0.05f;
    air.release = 0.12f;
    t.Play(0, air);
    t.Play(0, Sweep(Wave::Sine, 300, 1200, 0.3f, 0.35f));
}
void FlyItem(Track& t) {
    Voice air = Noise(0.3f, 0.25f, 800, 4000);
    air.attack = 0.1f;
    air.release = 0.1f;
    t.Play(0, air);
    t.Play(0.28f, Tone(Wave::Bell, Midi(88), 0.3f, 0.3f, 0.1f));
}

} // namespace

// Each name becomes the file stem under audio/se, so renaming an entry renames the file the game
// has to load.
std::vector<SoundDef> Effects() {
    return {
        {"e_click", Click},
        {"e_click2", Click2},
        {"btn_click", ButtonClick},
        {"e_refresh", Refresh},
        {"e_lose", Lose},
        {"e_gameWin", GameWin},
        {"e_destroy", Destroy},
        {"e_boom", Boom},
        {"e_bomb2", Bomb2},
        {"e_uplevel", UpLevel},
        {"e_uplevel2", UpLevel2},
        {"e_blockClick", BlockClick},
        {"e_blockPut", BlockPut},
        {"e_blockPut2", BlockPut2},
        {"e_blockRotate", BlockRotate},
        {"e_blockRemove", BlockRemove},
        {"e_blockRemoveSeries", BlockRemoveSeries},
        {"e_coin", Coin},
        {"e_destroy1", ComboDestroy<1>},
        {"e_destroy2", ComboDestroy<2>},
        {"e_destroy3", ComboDestroy<3>},
        {"e_destroy4", ComboDestroy<4>},
        {"e_destroy5", ComboDestroy<5>},
        {"e_destroy6", ComboDestroy<6>},
        {"e_Good", Good},
        {"e_Great", Great},
        {"e_Amazing", Amazing},
        {"e_Unbelievable", Unbelievable},
        {"e_num_add", NumAdd},
        {"e_num_add2", NumAdd2},
        {"e_addLevel", AddLevel},
        {"e_down_num", DownNum},
        {"e_refresh_item", RefreshItem},
        {"e_flyitem", FlyItem},
    };
}

bool BuildSounds(const std::filesystem::path& dir) {
    // The folders come first because WriteWav opens its file directly, and an output stream does
    // not create missing parents.
    std::filesystem::create_directories(dir / "audio/se");
    std::filesystem::create_directories(dir / "audio/bgm");
    for (const auto& def : Effects()) {
        // A new track also restarts the noise generator from its fixed seed, so adding or
        // reordering effects leaves the noise in the others unchanged.
        Track track = Track::OneShot();
        def.make(track);
        track.Normalise(0.8f);
        if (!WriteWav(dir / "audio/se" / (std::string(def.name) + ".wav"), track.samples())) return false;
    }
    for (const auto& def : MusicLoops()) {
        // A music loop makes its own track, since a looping track needs its length when it is
        // constructed. Its peak is set to 0.7, a little under the 0.8 of the effects.
        Track track = def.make();
        track.Normalise(0.7f);
        if (!WriteWav(dir / "audio/bgm" / (std::string(def.name) + ".wav"), track.samples())) return false;
    }
    return true;
}

} // namespace AssetGen

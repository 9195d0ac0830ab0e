#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/SingletonBehaviour.h"

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace NoxUtils {

// Plays the game's music and sound effects by name: one looping source for the music, one
// source on which every effect fires as an overlapping one-shot. It keeps the player's sound
// and music switches in the preference store, refuses an effect still inside its once-only or
// interval window, and mutes the music while the app is in the background. Sound goes to the
// engine's current audio device: the mixer in the window, the recording null device headless.
class AudioManager : public SingletonBehaviour<AudioManager> {
public:
    static constexpr std::string_view PATH_SE = "audio/se/";
    static constexpr std::string_view PATH_BGM = "audio/bgm/";

    // Stored switches, 1 = on and 0 = off, on when absent.
    static constexpr std::string_view kSoundKey = "_can_play_sound";
    static constexpr std::string_view kMusicKey = "_can_play_music";
    // Stored volumes, 0 … 1, full when absent.
    static constexpr std::string_view kSEVolumeKey = "_audio_se_volume";
    static constexpr std::string_view kBGMVolumeKey = "_audio_bgm_volume";

    Engine::Ref<Engine::AudioSource> curAudioSE;  // the effects, loop off
    Engine::Ref<Engine::AudioSource> curAudioBGM; // the music, loop on
    std::shared_ptr<Engine::AudioClip> audioClip; // the clip loaded last
    std::string curMusicName;                     // "" after a stop
    bool canPlaySound = true;
    bool canPlayMusic = true;

    void Awake() override;
    void Update() override;
    // Its tags only count down for the next sound asked for: nothing to draw.
    double NextChangeIn() const override { return kNever; }
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- music
    // Starts `fileName` from the start at volumeBGM × volume, replacing what played. With
    // `fade` it rises from silence to that volume over `fadeTime` seconds.
    void PlayBGM(std::string_view fileName, float volume, bool fade, float fadeTime);
    // With `fade` the music sinks to silence over `fadeTime` seconds and stops (the name is
    // kept until then); without, it stops at once.
    void StopBGM(bool fade, float fadeTime);
    float volumeBGM() const { return mVolumeBGM; }
    // Stores the music volume and glides the music to it over 0.1 s.
    void SetVolumeBGM(float volume);
    void PauseBGM();  // mutes the music
    void RemuseBGM(); // unmutes it when the music switch is on

    // --- effects, each at volumeSE × volume
    // With `onlyOnceStay` the name cannot start again until the clip's length has passed.
    void Play(std::string_view fileName, float volume, bool onlyOnceStay);
    // The name cannot start again by this variant until `interval` seconds have passed.
    void Play(std::string_view fileName, float volume, float interval);
    // An int third argument would pick either of the two above in C++: say `false` or a float.
    void Play(std::string_view fileName, float volume, int) = delete;
    // Play(fileName, volume, false) after `delayTime` seconds of game time.
    void DelayPlay(float delayTime, std::string_view fileName, float volume);
    // Once, at full volume, on a short-lived source of its own placed at `position` (world).
    void PlayAtPoint(std::string_view fileName, Engine::Vector3 position);
    void DelayPlayAtPoint(float delayTime, std::string_view fileName, Engine::Vector3 position);
    // Whether an effect fired on the effect source is still sounding.
    bool IsPlayingSE() const;
    void StopSE();
    void StopAll();
    float volumeSE() const { return mVolumeSE; }
    void SetVolumeSE(float volume); // stored; 0 refuses every effect

    // --- the player's switches
    // Stores the sound switch and tells every AudioSourceCtrl; switching off silences the
    // effects that are sounding.
    void SetSoundOpen(bool open);
    // Stores the music switch and mutes or unmutes the music; `canResume` plays no part.
    void SetMusicOpen(bool open, bool canResume);

    // Names inside their window, with the seconds left (negative: never counted down).
    const std::map<std::string, float, std::less<>>& cacheTags() const { return _cacheTags; }
    const std::map<std::string, float, std::less<>>& intervalTags() const { return _intervalTags; }

private:
    // The refusals every effect goes through, then the clip; null when refused or missing.
    std::shared_ptr<Engine::AudioClip> LoadEffect(std::string_view fileName) const;
    void Fire(const std::shared_ptr<Engine::AudioClip>& clip, float volume);
    void KillMusicFade();
    Engine::Coroutine DelayThen(float delayTime, std::function<void()> action);

    float mVolumeSE = 1;
    float mVolumeBGM = 1;
    float mBGMPlayVolume = 1; // the volume PlayBGM was given
    double mSEEndsAt = 0;     // real time at which the last fired effect ends
    Engine::TweenHandle mMusicFade;
    bool mMusicFadingOut = false;
    std::map<std::string, float, std::less<>> _cacheTags;
    std::map<std::string, float, std::less<>> _intervalTags;
};

} // namespace NoxUtils

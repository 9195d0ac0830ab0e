/*
 * Plays music on one looping source and named effects as one-shots on a second, both created in
 * Awake on the manager's own object. A named effect passes the refusals in LoadEffect, then the
 * check of its replay window, and reaches the source through Fire; Update runs the windows down.
 * Positioned effects bypass the windows and get a source of their own. One tween handle carries
 * the current change of music volume, so a new change first cancels the old one. AudioSourceCtrl
 * objects follow the sound switch through a static flag and an event.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/AudioSourceCtrl.h"

namespace NoxUtils {

namespace {

constexpr float kVolumeGlide = 0.1f; // seconds a new music volume takes

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Counts every window down by one frame; a name whose time runs out may start again. A name
// entered with a negative time is never counted down.
void CountDown(std::map<std::string, float, std::less<>>& tags, float dt) {
    for (auto it = tags.begin(); it != tags.end();) {
        // An entry of exactly 0 passes this test too and goes at the next count.
        if (it->second >= 0) {
            it->second -= dt;
            if (it->second <= 0) {
                // erase returns the following entry, so the increment below must be skipped.
                it = tags.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// The clip at `path`, or null without the resource store's own warning: the callers say
// which sound failed. Only sound files count, so a text of that name is no clip.
std::shared_ptr<Engine::AudioClip> FindClip(const std::string& path) {
    if (Engine::Resources::Resolve(path, {".wav", ".ogg"}).empty()) return nullptr;
    return Engine::Resources::LoadAudio(path);
}

// Glides a source's volume to `end` on real time, so a fade runs at its pace whatever the
// game's time scale. It dies quietly with the source.
Engine::TweenHandle GlideVolume(Engine::AudioSource& source, float end, float duration) {
    Engine::Ref<Engine::AudioSource> ref(&source);
    return Engine::Tweens::DOFloat(
               &source, [ref] { return ref ? ref->volume() : 0.f; },
               [ref](float v) {
                   if (ref) ref->SetVolume(v);
               },
               end, duration)
        .SetUpdate(true);
}

// A stored value outside the range is pulled into it: 1.7 becomes 1.
float StoredVolume(std::string_view key) {
    return std::clamp(Engine::PlayerPrefs::GetFloat(key, 1.f), 0.f, 1.f);
}

} // namespace

void AudioManager::Awake() {
    mVolumeSE = StoredVolume(kSEVolumeKey);
    mVolumeBGM = StoredVolume(kBGMVolumeKey);
    canPlaySound = Engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1;
    canPlayMusic = Engine::PlayerPrefs::GetInt(kMusicKey, 1) == 1;

    auto& se = gameObject().AddComponent<Engine::AudioSource>();
    se.SetPlayOnAwake(false);
    se.SetLoop(false);
    auto& bgm = gameObject().AddComponent<Engine::AudioSource>();
    bgm.SetPlayOnAwake(false);
    bgm.SetLoop(true);
    curAudioSE = &se;
    curAudioBGM = &bgm;

    // No event is raised here; controls that wake up later read this flag instead.
    AudioSourceCtrl::IsMuteAll = !canPlaySound;
}

void AudioManager::Update() {
    float dt = Engine::Time::deltaTime();
    CountDown(_cacheTags, dt);
    CountDown(_intervalTags, dt);
}

void AudioManager::OnDestroy() {
    KillMusicFade();
    SingletonBehaviour::OnDestroy();
}

// Muting leaves the source's volume alone, so a return to the app has no level to restore.
void AudioManager::OnApplicationPause(bool paused) {
    if (paused)
        PauseBGM();
    else
        RemuseBGM();
}

// --- music

void AudioManager::KillMusicFade() {
    mMusicFade.Kill();
    mMusicFade = {};
    // Cleared by hand, since the fade-out's own callback is what clears it otherwise. Left set, it
    // would make SetVolumeBGM skip the music.
    mMusicFadingOut = false;
}

void AudioManager::PlayBGM(std::string_view fileName, float volume, bool fade, float fadeTime) {
    curMusicName = std::string(fileName);
    const std::string path = std::string(PATH_BGM) + curMusicName;
    audioClip = FindClip(path);
    if (!audioClip) spdlog::warn("Music Loaded Failed:{} (no music plays)", curMusicName);
    if (!curAudioBGM) return;
    // A fade-out still running would stop the new piece when it ends.
    KillMusicFade();
    Engine::AudioSource& source = *curAudioBGM;
    source.Stop();
    // A missing clip is set as null too, so the old piece does not stay on the source under the
    // new name.
    source.SetClip(audioClip);
    // Kept so that SetVolumeBGM can work out this piece's level again later.
    mBGMPlayVolume = volume;
    // A player volume of 0.5 and a piece volume of 0.8 give 0.4.
    const float target = mVolumeBGM * volume;
    source.SetVolume(fade && fadeTime > 0 ? 0.f : target);
    if (audioClip) source.Play();
    // Mute is switched on here but not off, so a piece started while PauseBGM holds the mute keeps
    // it.
    if (!canPlayMusic) source.SetMute(true);
    if (fade && fadeTime > 0 && audioClip) mMusicFade = GlideVolume(source, target, fadeTime);
}

void AudioManager::StopBGM(bool fade, float fadeTime) {
    if (!curAudioBGM) {
        curMusicName.clear();
        return;
    }
    KillMusicFade();
    // Without a playing source there is nothing to fade, so the stop is immediate.
    if (!fade || fadeTime <= 0 || !curAudioBGM->isPlaying()) {
        curAudioBGM->Stop();
        curMusicName.clear();
        return;
    }
    Engine::Ref<Engine::AudioSource> music = curAudioBGM;
    Engine::Ref<AudioManager> self(this);
    mMusicFadingOut = true;
    // Either object may be gone when the fade ends, so both are checked. The name is cleared only
    // here and still tells which piece is fading.
    mMusicFade = GlideVolume(*music, 0.f, fadeTime).OnComplete([self, music] {
        if (music) music->Stop();
        if (self) {
            self->curMusicName.clear();
            self->mMusicFadingOut = false;
        }
    });
}

void AudioManager::SetVolumeBGM(float volume) {
    mVolumeBGM = std::clamp(volume, 0.f, 1.f);
    Engine::PlayerPrefs::SetFloat(kBGMVolumeKey, mVolumeBGM);
    // While the music fades out, the new volume waits for the next piece.
    if (curAudioBGM && !mMusicFadingOut) {
        // This replaces a fade-in as well, so the music reaches its new level in the short glide
        // time instead of the rest of the fade.
        mMusicFade.Kill();
        mMusicFade = GlideVolume(*curAudioBGM, mVolumeBGM * mBGMPlayVolume, kVolumeGlide);
    }
    Engine::PlayerPrefs::Save();
}

void AudioManager::PauseBGM() {
    if (curAudioBGM) curAudioBGM->SetMute(true);
}

void AudioManager::RemuseBGM() {
    if (curAudioBGM) curAudioBGM->SetMute(!canPlayMusic);
}

// --- effects

std::shared_ptr<Engine::AudioClip> AudioManager::LoadEffect(std::string_view fileName) const {
    // Only the player's switch and volume count here, not the volume of the single call. A refusal
    // gives null without a warning.
    if (!canPlaySound || mVolumeSE <= 0) return nullptr;
    // Names containing "gd_" share one window: while "gd_a" is held in _cacheTags, "gd_b" is
    // refused too. Entries in _intervalTags do not count for this.
    if (Contains(fileName, "gd_") && std::any_of(_cacheTags.begin(), _cacheTags.end(),
                                                 [](const auto& tag) { return Contains(tag.first, "gd_"); }))
        return nullptr;
    const std::string path = std::string(PATH_SE) + std::string(fileName);
    auto clip = FindClip(path);
    if (!clip) spdlog::warn("Audio Loaded Failed:{}", fileName);
    return clip;
}

// The clip must not be null, because its length is read; both Play variants return before this
// when loading gives null.
void AudioManager::Fire(const std::shared_ptr<Engine::AudioClip>& clip, float volume) {
    if (!curAudioSE) return;
    curAudioSE->PlayOneShot(clip, mVolumeSE * volume);
    // The later end wins when effects overlap: a 3 s clip fired at 10 ends at 13, and a 1 s clip
    // fired at 11 leaves that at 13.
    mSEEndsAt = std::max(mSEEndsAt, Engine::Time::realtimeAsDouble() + clip->length());
}

void AudioManager::Play(std::string_view fileName, float volume, bool onlyOnceStay) {
    auto clip = LoadEffect(fileName);
    if (!clip) return;
    audioClip = clip;
    if (onlyOnceStay) {
        if (_cacheTags.find(fileName) != _cacheTags.end()) return;
        // The window is the clip's length: a 1.2 s clip asked for again after 0.5 s is refused.
        // Calls without onlyOnceStay neither open nor check a window for their own name.
        _cacheTags.emplace(std::string(fileName), clip->length());
    }
    Fire(clip, volume);
}

void AudioManager::Play(std::string_view fileName, float volume, float interval) {
    auto clip = LoadEffect(fileName);
    if (!clip) return;
    audioClip = clip;
    if (_intervalTags.find(fileName) != _intervalTags.end()) return;
    // An interval of 0 still blocks the name until the next Update. A negative one is never
    // counted down, so the name plays once and stays blocked.
    _intervalTags.emplace(std::string(fileName), interval);
    Fire(clip, volume);
}

// The action is taken by value so that it lives in the coroutine while it waits; a reference could
// dangle by then.
Engine::Coroutine AudioManager::DelayThen(float delayTime, std::function<void()> action) {
    co_await Engine::WaitForSeconds{delayTime};
    action();
}

void AudioManager::DelayPlay(float delayTime, std::string_view fileName, float volume) {
    if (!canPlaySound) return;
    // The name is copied because the caller's text may be gone after the delay. Play checks the
    // switch and the volume again when it runs.
    StartCoroutine(
        DelayThen(delayTime, [this, name = std::string(fileName), volume] { Play(name, volume, false); }));
}

// The effect volume only decides whether the sound plays; it does not scale it. LoadEffect is not
// used, so the "gd_" rule does not apply.
void AudioManager::PlayAtPoint(std::string_view fileName, Engine::Vector3 position) {
    if (!canPlaySound || mVolumeSE <= 0) return;
    const std::string path = std::string(PATH_SE) + std::string(fileName);
    auto clip = FindClip(path);
    if (!clip) {
        spdlog::warn("Audio Loaded Failed:{}", fileName);
        return;
    }
    audioClip = clip;
    // A source of its own that goes once the clip has ended.
    auto& go = Engine::GameObject::Create("One shot audio");
    go.transform().SetPosition(position);
    auto& source = go.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(clip);
    source.Play();
    Engine::Ref<Engine::GameObject> speaker(&go);
    Engine::Tweens::DelayedCall(
        clip->length(),
        [speaker] {
            // The object may have been destroyed before its clip ended.
            if (speaker) Engine::Destroy(speaker.Get());
        },
        true)
        .SetTarget(&go);
}

void AudioManager::DelayPlayAtPoint(float delayTime, std::string_view fileName, Engine::Vector3 position) {
    if (!canPlaySound) return;
    StartCoroutine(DelayThen(
        delayTime, [this, name = std::string(fileName), position] { PlayAtPoint(name, position); }));
}

bool AudioManager::IsPlayingSE() const {
    if (!curAudioSE) return false;
    // Either sign is enough: the source reports playing, or the recorded end has not been reached.
    // Sounds from PlayAtPoint count in neither.
    return curAudioSE->isPlaying() || Engine::Time::realtimeAsDouble() < mSEEndsAt;
}

void AudioManager::StopSE() {
    if (curAudioSE) curAudioSE->Stop();
    // Without this reset IsPlayingSE would stay true until the stopped clip's planned end.
    mSEEndsAt = 0;
}

void AudioManager::StopAll() {
    // With fade off, the 0.5 has no effect.
    StopBGM(false, 0.5f);
    StopSE();
}

// Fire reads the new volume for the next effect, so no source is touched here.
void AudioManager::SetVolumeSE(float volume) {
    mVolumeSE = std::clamp(volume, 0.f, 1.f);
    Engine::PlayerPrefs::SetFloat(kSEVolumeKey, mVolumeSE);
}

// --- switches

void AudioManager::SetSoundOpen(bool open) {
    canPlaySound = open;
    Engine::PlayerPrefs::SetInt(kSoundKey, open ? 1 : 0);
    // Set before the event, so a listener that reads the flag sees the new state. Both flag and
    // event carry the mute value, the opposite of `open`.
    AudioSourceCtrl::IsMuteAll = !open;
    if (!open) StopSE();
    if (!AudioSourceCtrl::onSoundSettings().empty()) AudioSourceCtrl::onSoundSettings().Invoke(!open);
}

void AudioManager::SetMusicOpen(bool open, bool /*canResume*/) {
    canPlayMusic = open;
    Engine::PlayerPrefs::SetInt(kMusicKey, open ? 1 : 0);
    if (curAudioBGM && curAudioBGM->clip()) curAudioBGM->SetMute(!open);
}

} // namespace NoxUtils

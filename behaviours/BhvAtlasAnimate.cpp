/*
 * Plays clips by adding scaled frame time to a timer and showing the next sprite name through
 * SetFrameName. The current clip is held by key, so Update and NextChangeIn look it up each time
 * and cope with its removal during play.
 */
#include "behaviours/BhvAtlasAnimate.h"

#include "engine/core/Time.h"

namespace NoxUtils {

void BhvAtlasAnimate::AddAnimation(const std::string& key, std::vector<std::string> frames, float duration,
                                   bool isLoop) {
    AnimationClip clip;
    clip.name = key;
    // A clip without frames keeps the default frame time rather than dividing by zero.
    if (!frames.empty()) clip.frameTime = duration / static_cast<float>(frames.size());
    clip.frames = std::move(frames);
    clip.isLoop = isLoop;
    animateDic[key] = std::move(clip);
}

void BhvAtlasAnimate::Play(const std::string& clipName, float playSpeed) {
    auto it = animateDic.find(clipName);
    // An unknown name leaves the clip that is playing untouched.
    if (it == animateDic.end()) return;
    m_current = clipName;
    animateIndex = 0;
    timer = 0;
    if (!it->second.frames.empty()) SetFrameName(it->second.frames[0]);
    speed = playSpeed;
    isPlaying = true;
}

double BhvAtlasAnimate::NextChangeIn() const {
    if (!isPlaying) return kNever;
    auto it = animateDic.find(m_current);
    if (it == animateDic.end() || it->second.frames.empty()) return 0; // it stops at its next update
    if (speed <= 0) return kNever;
    // The clip time left is divided by the speed: 0.06 seconds left at speed 2 pass in 0.03.
    return Engine::Time::RealSecondsFor((it->second.frameTime - timer) / speed);
}

void BhvAtlasAnimate::Update() {
    if (!isPlaying) return;
    auto it = animateDic.find(m_current);
    if (it == animateDic.end() || it->second.frames.empty()) { // removed while it played
        isPlaying = false;
        return;
    }
    const AnimationClip& clip = it->second;
    timer += Engine::Time::deltaTime() * speed;
    if (timer < clip.frameTime) return;
    // Keeps the overshoot so that the clip does not drift. At most one frame advances per update;
    // a larger excess carries over to the next ones.
    timer -= clip.frameTime;
    const int count = static_cast<int>(clip.frames.size());
    if (animateIndex + 1 < count) {
        ++animateIndex;
    } else if (clip.isLoop) {
        animateIndex = 0;
    } else {
        isPlaying = false; // the last frame stays shown
        return;
    }
    SetFrameName(clip.frames[animateIndex]);
}

} // namespace NoxUtils

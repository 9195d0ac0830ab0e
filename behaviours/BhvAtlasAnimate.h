#pragma once
#include <map>
#include <string>
#include <vector>

#include "behaviours/BhvAtlasFrame.h"

namespace NoxUtils {

// Named frame animations over the sprites of an atlas: a clip is a list of sprite names
// shown one after another, each for frameTime seconds (scaled by the playing speed),
// looping or stopping on its last frame.
class BhvAtlasAnimate : public BhvAtlasFrame {
public:
    struct AnimationClip {
        std::string name;
        std::vector<std::string> frames; // sprite names
        float frameTime = 1.f / 60.f;    // seconds each frame shows
        bool isLoop = false;
    };

    float speed = 1;
    bool isPlaying = false;

    // `duration` is the whole clip's; each frame gets its share.
    void AddAnimation(const std::string& key, std::vector<std::string> frames, float duration, bool isLoop);
    void RemoveAnimation(const std::string& key) { animateDic.erase(key); }
    void ClearAll() { animateDic.clear(); }
    bool HasAnimation(const std::string& key) const { return animateDic.contains(key); }

    // Starts the clip from its first frame (again, when it is playing already).
    void Play(const std::string& clipName, float speed = 1);
    void Stop() { isPlaying = false; }
    int frameIndex() const { return animateIndex; }

    void Update() override;
    // The next frame of the clip while it plays.
    double NextChangeIn() const override;

private:
    std::map<std::string, AnimationClip> animateDic;
    float timer = 0;
    int animateIndex = 0;
    std::string m_current; // the key of the current clip; empty when none
};

} // namespace NoxUtils

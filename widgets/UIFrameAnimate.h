#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class Sprite;
}

namespace NoxUtils {

// Sprite-sequence animations on its object's image: the current animation's sprites show in
// turn, `speed` seconds each, round and round.
class UIFrameAnimate : public Engine::Behaviour {
public:
    struct AniData {
        std::string name;
        std::vector<std::shared_ptr<Engine::Sprite>> sprites;
        float speed = 1;  // seconds per frame
        bool loop = true; // declared for templates; not read: animations always loop
    };

    std::vector<AniData> aniDataList;

    // Starts animation aniIndex when none was chosen before.
    void Start() override;
    void Update() override;
    // The next sprite of the animation.
    double NextChangeIn() const override;

    int aniIndex() const { return _aniIndex; }
    void SetAniIndex(int value);
    const std::string& aniName() const { return _aniName; }
    void SetAniName(const std::string& name);
    void SetAnimation(const std::string& name) { SetAniName(name); }
    // The animation playing; null when the list is empty.
    const AniData* current() const;

private:
    void Play(int i);
    void ShowFrame();

    float timer = 0;
    int curFrameIndex = 0;
    int _aniIndex = 0;
    std::string _aniName;
    int m_current = -1; // position of curAniData in the list
};

} // namespace NoxUtils

/*
 * Steps an image through the sprites of one chosen animation. Choosing by index or by name ends in
 * Play, which clamps the position, records the name and shows a sprite at once; Update then adds
 * up frame time and moves on one sprite when the total reaches the animation's speed. m_current
 * stays -1 until a Play finds a non-empty list, which is how the setters and Start tell whether
 * anything was chosen.
 */
#include "widgets/UIFrameAnimate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"

namespace NoxUtils {

const UIFrameAnimate::AniData* UIFrameAnimate::current() const {
    if (m_current < 0 || m_current >= static_cast<int>(aniDataList.size())) return nullptr;
    return &aniDataList[m_current];
}

void UIFrameAnimate::Start() {
    if (m_current < 0) Play(_aniIndex);
}

void UIFrameAnimate::SetAniIndex(int value) {
    if (value == _aniIndex && m_current >= 0) return;
    _aniIndex = value;
    Play(value);
}

void UIFrameAnimate::SetAniName(const std::string& name) {
    if (name == _aniName && m_current >= 0) return;
    _aniName = name;
    for (size_t i = 0; i < aniDataList.size(); ++i)
        if (aniDataList[i].name == name) {
            if (static_cast<int>(i) != _aniIndex || m_current < 0) {
                _aniIndex = static_cast<int>(i);
                Play(_aniIndex);
            }
            return;
        }
}

void UIFrameAnimate::Play(int i) {
    if (aniDataList.empty()) return; // nothing to play
    m_current = Engine::Mathf::Clamp(i, 0, static_cast<int>(aniDataList.size()) - 1);
    _aniName = aniDataList[m_current].name;
    ShowFrame();
}

void UIFrameAnimate::ShowFrame() {
    const AniData* ani = current();
    if (!ani || ani->sprites.empty()) return;
    // The counter runs on across animations and is not reset by Play, so the remainder keeps it
    // inside the list: at count 7, a list of 3 shows sprite 1.
    if (auto* image = GetComponent<Engine::Image>())
        image->SetSprite(ani->sprites[curFrameIndex % static_cast<int>(ani->sprites.size())]);
}

double UIFrameAnimate::NextChangeIn() const {
    const AniData* ani = current();
    if (!ani || ani->sprites.size() < 2) return kNever;
    return Engine::Time::RealSecondsFor(ani->speed - timer);
}

void UIFrameAnimate::Update() {
    const AniData* ani = current();
    if (!ani) return;
    timer += Engine::Time::deltaTime();
    if (timer < ani->speed) return;
    timer = 0;
    ++curFrameIndex;
    ShowFrame();
}

} // namespace NoxUtils

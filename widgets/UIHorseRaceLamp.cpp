/*
 * Cycles through the children with a coroutine that moves one into view and the previous one out
 * each round, then waits for the slide and the display time. Start and OnEnable both launch it,
 * with m_started keeping the first enable from running it too early. The index rises only after
 * the wait, so a round cut short by hiding is shown again.
 */
#include "widgets/UIHorseRaceLamp.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace NoxUtils {

void UIHorseRaceLamp::Start() {
    Engine::RectTransform& t = transform();
    for (int k = 0; k < t.childCount(); ++k)
        t.GetChild(k)->SetLocalPosition({0, height * static_cast<float>(k), 0});
    m_started = true;
    StartCoroutine(Run());
}

// A ticker shown again goes on from where it was; the first start waits for the children
// to be placed.
void UIHorseRaceLamp::OnEnable() {
    if (m_started) StartCoroutine(Run());
}

void UIHorseRaceLamp::OnDisable() {
    Engine::Tweens::Manager().KillById(&gameObject(), false);
}

Engine::Coroutine UIHorseRaceLamp::Run() {
    for (;;) {
        Engine::RectTransform& t = transform();
        const int n = t.childCount();
        if (n == 0) co_return; // nothing to show
        // With 3 children and index 4, child 1 comes in, child 0 goes out and child 2 is parked
        // below. At index 0 nothing goes out.
        const int cur = m_index % n;
        const int prev = m_index == 0 ? -1 : (m_index - 1) % n;
        for (int k = 0; k < n; ++k) {
            Engine::RectTransform& child = *t.GetChild(k);
            if (k == cur) {
                Engine::Tweens::DOLocalMove(child, {0, 0, 0}, transitionTime).SetId(&gameObject());
            } else if (k == prev) {
                Engine::Tweens::DOLocalMove(child, {0, height, 0}, transitionTime).SetId(&gameObject());
            } else {
                // An unfinished slide would otherwise pull the child away from its parked place.
                Engine::Tweens::Manager().Kill(child);
                child.SetLocalPosition({0, -height, 0});
            }
        }
        co_await Engine::WaitForSeconds{transitionTime + displayTime};
        ++m_index;
    }
}

} // namespace NoxUtils

/*
 * Hands its settings to the BhvSine of each direct child, adding one where there is none.
 */
#include "behaviours/BhvSineGroup.h"

#include "engine/core/GameObject.h"

namespace NoxUtils {

void BhvSineGroup::Init() {
    for (const auto& child : gameObject().children()) {
        BhvSine* sine = child->GetComponent<BhvSine>();
        if (!sine) sine = &child->AddComponent<BhvSine>();
        sine->period = period;
        // With an intervalTime of 0.25, the child at sibling index 2 is offset by 0.5.
        sine->periodOffset = periodOffset + intervalTime * static_cast<float>(child->siblingIndex());
        sine->wave = wave;
        sine->movement = movement;
        sine->SetMagnitude(magnitude);
        sine->Init();
    }
}

} // namespace NoxUtils

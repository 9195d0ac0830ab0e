/*
 * Adds a wave value to one property of the transform. AfterInit reads that property as the base,
 * and UpdateFromPhase writes base plus wave through Write. For positions and angles,
 * lastKnownValue remembers what was last written, so that a difference found in the next frame
 * counts as a move by someone else and shifts the base.
 */
#include "behaviours/BhvSine.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/RectTransform.h"

namespace NoxUtils {

// The base has to be read again, since the old one belongs to another property.
void BhvSine::SetMovement(Movement m) {
    movement = m;
    AfterInit();
}

bool BhvSine::Read(float& out) const {
    const Engine::RectTransform& t = transform();
    const Engine::Vector3 p = t.localPosition(), s = t.localScale(), e = t.localEulerAngles();
    switch (movement) {
    case Movement::horizontal:
        out = p.x;
        return true;
    case Movement::vertical:
        out = p.y;
        return true;
    case Movement::depth:
        out = p.z;
        return true;
    // A uniform scale is represented by its x alone.
    case Movement::scale:
    case Movement::scaleX:
        out = s.x;
        return true;
    case Movement::scaleY:
        out = s.y;
        return true;
    case Movement::scaleZ:
        out = s.z;
        return true;
    case Movement::eulerX:
        out = e.x;
        return true;
    case Movement::eulerY:
        out = e.y;
        return true;
    case Movement::eulerZ:
        out = e.z;
        return true;
    // There is no property behind this movement, so its base is 0.
    case Movement::value:
        out = 0;
        return true;
    default:
        return false;
    }
}

void BhvSine::Write(float v) {
    Engine::RectTransform& t = transform();
    Engine::Vector3 p = t.localPosition(), s = t.localScale(), e = t.localEulerAngles();
    switch (movement) {
    case Movement::horizontal:
        p.x = v;
        t.SetLocalPosition(p);
        break;
    case Movement::vertical:
        p.y = v;
        t.SetLocalPosition(p);
        break;
    case Movement::depth:
        p.z = v;
        t.SetLocalPosition(p);
        break;
    // All three axes get the same number, so an object with uneven scale becomes uniform at the
    // first write.
    case Movement::scale:
        t.SetLocalScale({v, v, v});
        break;
    case Movement::scaleX:
        s.x = v;
        t.SetLocalScale(s);
        break;
    case Movement::scaleY:
        s.y = v;
        t.SetLocalScale(s);
        break;
    case Movement::scaleZ:
        s.z = v;
        t.SetLocalScale(s);
        break;
    case Movement::eulerX:
        e.x = v;
        t.SetLocalEulerAngles(e);
        break;
    case Movement::eulerY:
        e.y = v;
        t.SetLocalEulerAngles(e);
        break;
    case Movement::eulerZ:
        e.z = v;
        t.SetLocalEulerAngles(e);
        break;
    default:
        break;
    }
}

// An unknown movement is logged and keeps the base it had.
void BhvSine::AfterInit() {
    float current = 0;
    if (Read(current))
        initialValue = current;
    else
        spdlog::error("Invalid sin movement type");
    lastKnownValue = initialValue;
    lastKnownValue2 = initialValue2;
}

void BhvSine::UpdateFromPhase(float v) {
    switch (movement) {
    case Movement::horizontal:
    case Movement::vertical:
    case Movement::depth:
    case Movement::eulerY:
    case Movement::eulerZ:
    case Movement::eulerX: {
        float current = 0;
        // With a base of 10 and 12 last written, finding 15 here moves the base to 13 before the
        // wave is added.
        Read(current);
        // Someone else moved it since the last frame: oscillate around the new place.
        if (current != lastKnownValue) initialValue += current - lastKnownValue;
        float target = initialValue + v;
        // Folds the pitch into -90 to 90: a target of 350 becomes 170 and then -10.
        if (movement == Movement::eulerX) {
            target = std::fmod(target, 180.f);
            if (target > 90) target -= 180;
            if (target < -90) target += 180;
        }
        Write(target);
        // Read back instead of storing target, because an angle may come back from the transform
        // in another form and would then pass for a foreign move.
        Read(lastKnownValue);
        break;
    }
    // Written from the base without a comparison, so a scale set by others is overwritten in the
    // next update.
    case Movement::scale:
    case Movement::scaleX:
    case Movement::scaleY:
    case Movement::scaleZ:
        Write(initialValue + v);
        break;
    default: // value, and kinds that name nothing
        break;
    }
}

} // namespace NoxUtils

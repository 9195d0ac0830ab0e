#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// Insets its rectangle from the notch and the home bar of tall phones: on a screen at most
// half as wide as it is high (or on the models known for it) the top comes 52 down and the
// bottom 34 up.
class UISafeArea : public Engine::Behaviour {
public:
    struct EdgeRect {
        bool Vertical = true; // declared for templates; not read
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    bool matchAllMode = true; // declared for templates; not read
    // The screen it runs on, in pixels, and the device's model name; whoever starts the
    // game sets them (the canvas size and no model by default).
    Engine::Vector2 screenSize{1080, 1920};
    std::string deviceModel;

    void Awake() override { Apply(); }
    void Apply();
    float GetScreenRatioVertical() const { return screenSize.y != 0 ? screenSize.x / screenSize.y : 0; }
    const EdgeRect& edges() const { return edgeRect; }

private:
    bool IsTall() const;

    EdgeRect edgeRect;
};

} // namespace NoxUtils

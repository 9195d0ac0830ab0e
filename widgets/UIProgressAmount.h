#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace NoxUtils {

// A two-layer amount bar: the top layer shows the lower of the value and its lagging shown
// value, the bottom layer the higher, coloured by whether it rose or fell; at or below
// dangerRange the background pulses towards colorDanger twice a second.
class UIProgressAmount : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imageBg;
    Engine::Ref<Engine::Image> imageBottom;
    Engine::Ref<Engine::Image> imageTop;
    Engine::Color colorBg = Engine::Color::white();
    Engine::Color colorHeal = Engine::Color::white();
    Engine::Color colorDanger = Engine::Color::white();
    Engine::Color colorReduce = Engine::Color::white();
    Engine::Color colorIncrease = Engine::Color::white();
    float dangerRange = 0.2f;
    float progress = 0; // written by its owner

    void Start() override;
    void Update() override;
    // Every frame while the shown value or the background's colour moves, and while it pulses.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override;

    float shownProgress() const { return _progress; }

private:
    void Show();

    float _progress = 0;
    float _dangerFadeTime = 0;
};

} // namespace NoxUtils

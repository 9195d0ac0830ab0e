#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace NoxUtils {

// A list that folds up to minSize and opens to its full height when its button is pressed,
// telling onChangeDisplay whether it was open before.
class UIDropList : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> contentLayout;
    Engine::Ref<Engine::RectTransform> contentArea; // grows and shrinks
    Engine::Ref<Engine::Button> m_Button;
    Engine::Event<bool> onChangeDisplay; // true when it was open
    float minSize = 128;

    static constexpr float kMoveTime = 0.4f;

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void OnClick();
    bool isShow() const { return m_isShow; }
    bool moving() const { return isMoving; }

private:
    Engine::Vector2 _dropListSize;
    bool m_isShow = false;
    bool isMoving = false;
    int m_clickToken = 0;
};

} // namespace NoxUtils

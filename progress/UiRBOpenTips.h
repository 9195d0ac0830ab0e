#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

// The short red-packet animation played when the run's red-packet bar fills: the banner slides
// in, the title fades in, the title's letters drop into their row; then the withdrawal screen opens.
class UiRBOpenTips : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::RectTransform>> trans; // the title row's pieces, in order
    Engine::Ref<Engine::Image> bg;                         // the banner
    Engine::Ref<Engine::Image> TitleImg;                   // the title, with a canvas group
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;

    void Open();

    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Finished();
};

} // namespace Block

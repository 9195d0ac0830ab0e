#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Block {

// The parts of one day cell of the sign-in window.
class SignItem {
public:
    Engine::Ref<Engine::Text> dayTxt;      // the day's title
    Engine::Ref<Engine::Text> numTxt;      // the reward amount
    Engine::Ref<Engine::Image> itemIcon;   // the reward icon
    Engine::Ref<Engine::GameObject> myObj; // the cell; its image is the cell background
    Engine::Ref<Engine::GameObject> mask;  // shown over a day already taken

    SignItem(Engine::GameObject* go, Engine::Text* dayTxt_, Engine::Text* numTxt_, Engine::Image* itemIcon_,
             Engine::GameObject* mask_)
        : dayTxt(dayTxt_), numTxt(numTxt_), itemIcon(itemIcon_), myObj(go), mask(mask_) {}
};

} // namespace Block

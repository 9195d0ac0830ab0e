#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace NoxUtils {

// Fills its object (a layout group, typically) with copies of a template: FillChild(n) shows
// the first n children, adding copies when there are fewer.
class UILayoutFill : public Engine::Behaviour {
public:
    int maxCount = 8;
    Engine::Ref<Engine::GameObject> templateObject; // the first child when unset
    bool fillAwake = true;                          // fill with maxCount when created

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    void FillChild(int n);
    // Each active child with its number among the active ones.
    void ForEachChild(const std::function<void(int, Engine::RectTransform&)>& callback) const;
};

} // namespace NoxUtils

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace NoxUtils {

// Turns an index into an on or off state for each child of `parent`: only the child at the
// index, the first `index` children, or all but the first `index`. What a state does to a
// child is the subclass's UpdateChild.
class UISwitchBase : public Engine::Behaviour {
public:
    enum class MODE {
        SELECT_ONE = 0,    // only the child at the index is on
        DISPLAY_COUNT = 1, // the first `index` children are on
        HIDE_COUNT = 2,    // the first `index` children are off
    };

    Engine::Ref<Engine::RectTransform> parent; // whose children are switched; the own transform when unset
    MODE mode = MODE::SELECT_ONE;
    int _index = 0;
    bool isReverse = false; // count the children from the last

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    int index() const { return _index; }
    // Clamped to [0, n − 1] when selecting one and to [0, n] when counting (n children).
    void SetIndex(int value);
    int GetMaxIndex() const; // the number of children

protected:
    virtual void UpdateChild(Engine::RectTransform& child, bool state) = 0;

    Engine::RectTransform& Parent() const;
    // The child at position i, counted from the last when isReverse; null when there is none.
    Engine::RectTransform* ChildAt(int i) const;

private:
    void Apply(int value);
};

} // namespace NoxUtils

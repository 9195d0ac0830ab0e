#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/UIEvent.h"
#include "widgets/IUIIndex.h"

namespace NoxUtils {

// Picks a colour from a list by index and gives it to the graphic on its object (or to every
// graphic below it), to its shadow effects, or to the listeners of colorEvent.
class UIColorIndex : public Engine::Behaviour, public IUIIndex {
public:
    enum class TYPE {
        UIElement = 0, // the graphics' colour
        Shadow = 1,    // the shadow effects' colour
        Event = 2,     // raised through colorEvent
    };

    std::vector<Engine::Color> colors;
    TYPE type = TYPE::UIElement;
    int _index = 0;
    Engine::UIEvent<Engine::Color> colorEvent;
    Engine::Color curColor = Engine::Color::white();
    bool forEachChild = false; // every graphic (or shadow) of the object and its descendants

    int index() const override { return _index; }
    // Clamped to the list; an empty list shows nothing.
    void SetIndex(int value) override;
    // The colour at i, clamped to the list; curColor when the list is empty.
    Engine::Color GetColor(int i) const;

private:
    void Apply(int i);
};

} // namespace NoxUtils

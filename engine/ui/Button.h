#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A selectable that tells its listeners when it is clicked: pressed and released over it.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& onClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
    UIEvent<> m_OnClick;
};

} // namespace Engine

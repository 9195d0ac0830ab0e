/*
 * Starts an endless pulse on the button, if there is one, and registers the dialog for button
 * presses.
 */
#include "screens/DialogButtons.h"

#include "engine/tween/Tweens.h"
#include "framework/ui/UIManager.h"

namespace Block {

void StartDialogButtons(Engine::RectTransform& dialog, Engine::RectTransform* button) {
    if (button) {
        const Engine::Vector3 s = dialog.localScale();
        // The target is 0.1 below the dialog's scale on each axis: at scale 1 the button goes to
        // 0.9, one second each way.
        Engine::Tweens::DOScale(*button, Engine::Vector3{s.x - 0.1f, s.y - 0.1f, s.z - 0.1f}, 1.0f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    if (NoxUtils::UIManager::Instance) NoxUtils::UIManager::Instance->AddBtnListener(dialog);
}

} // namespace Block

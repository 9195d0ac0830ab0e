/*
 * Opens and closes a content area by tweening its height between minSize and the height it had at
 * Awake. A click starts the move, isMoving drops further clicks, and completion flips m_isShow.
 */
#include "widgets/UIDropList.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"

namespace NoxUtils {

void UIDropList::Awake() {
    if (contentArea) {
        // Read before the collapse below, which would otherwise overwrite the open height.
        _dropListSize = contentArea->sizeDelta();
        contentArea->SetSizeDelta({_dropListSize.x, minSize});
    }
    if (m_Button) {
        Engine::Ref<UIDropList> self = this;
        m_clickToken = m_Button->onClick().Add([self] {
            if (self) self->OnClick();
        });
    }
    m_isShow = false;
}

void UIDropList::OnDestroy() {
    // The completion callback holds a bare this, so the tween must not outlive the object.
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    if (m_Button && m_clickToken) m_Button->onClick().Remove(m_clickToken);
}

void UIDropList::OnCloned(const Engine::CloneMap& map) {
    contentLayout.Remap(map);
    contentArea.Remap(map);
    m_Button.Remap(map);
    // The token names the original's subscription, not one of the copy's.
    m_clickToken = 0;
    isMoving = false;
}

void UIDropList::OnClick() {
    if (isMoving || !contentArea) return;
    AudioManager::Instance().Play("btn_click", 1, false);
    // Listeners receive the state before the move: false when the list is about to open.
    onChangeDisplay.Invoke(m_isShow);
    isMoving = true;
    const float height = m_isShow ? minSize : _dropListSize.y;
    Engine::Tweens::DOSizeDelta(*contentArea, {contentArea->sizeDelta().x, height}, kMoveTime)
        .SetId(&gameObject())
        .OnComplete([this] {
            m_isShow = !m_isShow;
            isMoving = false;
        });
}

} // namespace NoxUtils

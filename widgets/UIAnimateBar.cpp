/*
 * Draws a fill by narrowing the element and its texture window by the same factor, while Update
 * slides that window sideways. Init must read the full window width before Apply first shrinks it.
 */
#include "widgets/UIAnimateBar.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/RawImage.h"

namespace NoxUtils {

void UIAnimateBar::OnCloned(const Engine::CloneMap& map) {
    m_barUI.Remap(map);
}

void UIAnimateBar::Init() {
    // Without a picture the flag stays false, so a later SetFillAmount can still initialise.
    if (m_isInit || !m_barUI) return;
    m_isInit = true;
    m_initUvRectWidth = m_barUI->uvRect().width;
    Apply();
}

void UIAnimateBar::SetFillAmount(float value) {
    Init();
    m_fillAmount = std::clamp(value, 0.f, 1.f);
    Apply();
}

void UIAnimateBar::Apply() {
    if (!m_barUI) return;
    Engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({m_fillAmount, s.y, s.z});
    Engine::Rect r = m_barUI->uvRect();
    r.width = m_initUvRectWidth * m_fillAmount;
    m_barUI->SetUvRect(r);
}

void UIAnimateBar::Update() {
    if (!m_barUI) return;
    Engine::Rect r = m_barUI->uvRect();
    r.x -= m_speed;
    m_barUI->SetUvRect(r);
}

} // namespace NoxUtils

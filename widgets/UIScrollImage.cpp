/*
 * Adds a growing offset to the UV rectangle saved in Awake, so the start placement is never lost
 * and OnDestroy can restore it.
 */
#include "widgets/UIScrollImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace NoxUtils {

void UIScrollImage::Awake() {
    image = GetComponent<Engine::RawImage>();
    if (image) m_original = image->uvRect();
}

void UIScrollImage::Update() {
    // Subtracted because sampling further left moves the picture right.
    offset -= velocity * Engine::Time::deltaTime();
    if (!image) return;
    Engine::Rect r = image->uvRect();
    r.x = m_original.x + offset.x;
    r.y = m_original.y + offset.y;
    image->SetUvRect(r);
}

void UIScrollImage::OnDestroy() {
    if (image) image->SetUvRect(m_original);
}

} // namespace NoxUtils

/*
 * Fits the row's dots to the page count before UIBaseTab binds them, and supplies their look: a
 * colour by selection and a scale punch from OnButtonDown.
 */
#include "widgets/UIPageHandle.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace NoxUtils {

void UIPageHandle::Init(int /*page*/, int pageMax) {
    Engine::GameObject& row = gameObject();
    const int dots = static_cast<int>(row.childCount());
    // Dots hidden by an earlier, smaller count come back first, which also makes dot 0 active
    // before it is copied.
    for (const auto& dot : row.children()) dot->SetActive(true);
    if (pageMax <= dots) {
        // 3 pages on 5 dots hide dots 3 and 4; a negative count is taken as 0.
        for (int i = std::max(pageMax, 0); i < dots; ++i) row.child(i)->SetActive(false);
    } else if (dots == 0) {
        spdlog::warn("page dots '{}' have no dot to copy", row.name());
    } else {
        for (int i = dots; i < pageMax; ++i) {
            Engine::GameObject& copy = Engine::Instantiate(*row.child(0), &row);
            // Dot 0 may be in the middle of a punch, so the copy gets a plain scale instead.
            copy.transform().SetLocalScale(Engine::Vector3::one());
            copy.transform().SetLocalEulerAngles({});
        }
    }
    // Last, so that new copies are in the row when the base class binds its tabs.
    UIBaseTab::Init();
}

void UIPageHandle::UpdateTabState(Engine::GameObject& obj, bool isSelected) {
    Engine::GameObject* holder = obj.childCount() > 0 ? obj.child(0) : &obj;
    if (auto* graphic = holder->GetComponent<Engine::Graphic>())
        graphic->SetColor(isSelected ? Engine::Color::white() : Engine::Color{1, 1, 1, 0.6f});
}

void UIPageHandle::OnButtonDown(int index) {
    if (index < 0 || index >= static_cast<int>(gameObject().childCount())) return; // "no tab"
    Engine::RectTransform& dot = gameObject().child(index)->transform();
    Engine::Tweens::Manager().Complete(dot); // a punch still running rests first
    Engine::Tweens::DOPunchScale(dot, Engine::Vector3::one() * 0.1f, 0.5f, 10, 1);
}

} // namespace NoxUtils

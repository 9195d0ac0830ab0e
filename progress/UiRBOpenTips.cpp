/*
 * Resets the banner, title and row pieces to their start poses, then builds one tween sequence
 * that brings them into place. The end of that sequence calls Finished, which closes this window
 * and hands over to PRADWithdraw. The component itself is the sequence's id, so a repeated Open
 * can drop the earlier run before starting again.
 */
#include "progress/UiRBOpenTips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIManager.h"
#include "progress/PRADWithdraw.h"
#include "widgets/UIPopAnimate.h"

namespace Block {
namespace {

// Distance between neighbouring pieces: the third (i = 2) comes to rest at x = -310 + 2 * 121 =
// -68.
constexpr float kPieceStep = 121;

} // namespace

void UiRBOpenTips::Open() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    // Must come before the poses are reset, or an earlier run would go on moving the same
    // transforms.
    Engine::Tweens::Manager().KillById(this);

    Engine::CanvasGroup* group = nullptr;
    if (Engine::Image* title = TitleImg.Get()) {
        title->transform().SetLocalPosition({0, 0, 0});
        group = title->GetComponent<Engine::CanvasGroup>();
        if (!group) group = &title->gameObject().AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(0);
    }
    if (Engine::Image* banner = bg.Get()) banner->transform().SetLocalPosition({-2000, 70, 0});
    for (std::size_t i = 0; i < trans.size(); ++i)
        if (Engine::RectTransform* t = trans[i].Get()) t->SetLocalPosition({1000 + kPieceStep * i, 439, 0});

    auto seq = Engine::Tweens::Sequence();
    if (Engine::Image* banner = bg.Get())
        seq.Append(Engine::Tweens::DOLocalMove(banner->transform(), {0, 70, 0}, 0.4f));
    if (Engine::Image* title = TitleImg.Get()) {
        seq.Append(Engine::Tweens::DOLocalMove(title->transform(), {0, 80, 0}, 0.3f));
        seq.Join(Engine::Tweens::DOFloat(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.f, 0.2f));
    }
    // Appended one by one, so the pieces land in turn; five of them take 0.5 s, after 0.4 s of
    // banner and 0.3 s of title.
    for (std::size_t i = 0; i < trans.size(); ++i)
        if (Engine::RectTransform* t = trans[i].Get())
            seq.Append(Engine::Tweens::DOLocalMove(*t, {-310 + kPieceStep * i, 439, 0}, 0.1f));
    seq.AppendInterval(1.f);
    Engine::Ref<UiRBOpenTips> self(this);
    seq.OnComplete([self] {
        if (self) self->Finished();
    });
    seq.SetId(this).SetTarget(this);
}

void UiRBOpenTips::Finished() {
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance)
        if (PRADWithdraw* withdraw = ui->GetWindow<PRADWithdraw>(true)) withdraw->Open();
}

void UiRBOpenTips::OnCloned(const Engine::CloneMap& map) {
    for (auto& t : trans) t.Remap(map);
    bg.Remap(map);
    TitleImg.Remap(map);
    popAnim.Remap(map);
}

} // namespace Block

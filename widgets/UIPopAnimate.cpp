/*
 * Plays a window's opening and closing with separate tweens for the backdrop's colour, the canvas
 * group's alpha and the content panel's motion. That last one, m_motion, also carries the
 * sequence: its completion arranges the automatic closing after an opening, and the hiding or
 * destroying after a closing. Awake supplies the canvas group before it starts an opening, since
 * both play methods fade through it. m_autoCall holds the delayed opening or closing that is
 * waiting, and starting either motion cancels it.
 */
#include "widgets/UIPopAnimate.h"

#include <spdlog/spdlog.h>

#include "engine/core/RectTransform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace NoxUtils {

namespace {

// The screen the moves are measured on: the canvas reference area.
constexpr float kScreenWidth = Engine::Canvas::kReferenceWidth;
constexpr float kScreenHeight = Engine::Canvas::kReferenceHeight;

// The turn of the rotating kinds: a = 0.5 is none, 0 and 1 are half a turn either way.
float TurnOf(float amount) {
    // 0.3 gives -72 degrees and 1 gives 180.
    return (amount - 0.5f) * 360.f;
}

// The getter and setter hold a plain pointer to the group, so the tween must not outlive it.
// Callers tag the returned handle with the window's object, by which OnDestroy kills it.
Engine::TweenHandle FadeGroup(Engine::CanvasGroup& group, float alpha, float duration) {
    Engine::CanvasGroup* g = &group;
    return Engine::Tweens::DOFloat(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

} // namespace

void UIPopAnimate::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = &gameObject().AddComponent<Engine::CanvasGroup>();
    if (!isAutoStartAnimate) return;
    if (delayStartTime <= 0) {
        OnPlayAnimationIn();
        return;
    }
    // Keeps the window unseen while the opening waits.
    canvasGroup->SetAlpha(0);
    m_autoCall = Engine::Calls::Current().After(
        delayStartTime,
        [this] {
            // The call is already running, so its handle is cleared before OnPlayAnimationIn would
            // try to cancel it.
            m_autoCall = 0;
            OnPlayAnimationIn();
        },
        this);
}

void UIPopAnimate::OnDestroy() {
    // The tweens reach the window's parts through plain pointers and this, so they have to stop
    // before those go.
    Engine::Tweens::Manager().KillById(&gameObject(), false);
    if (m_autoCall) Engine::Calls::Current().Cancel(m_autoCall);
    m_autoCall = 0;
}

void UIPopAnimate::OnCloned(const Engine::CloneMap& map) {
    darkImage.Remap(map);
    content.Remap(map);
    canvasGroup.Remap(map);
    callbackAction = nullptr;
    // These handles name the original's tweens and call; kept, they would let the copy's first
    // play stop motions on the original.
    m_darkFade = {};
    m_alphaTween = {};
    m_motion = {};
    m_autoCall = 0;
}

void UIPopAnimate::PopEnd(std::function<void()> callback) {
    // Stored before the motion starts, because the completion handler reads callbackAction.
    callbackAction = std::move(callback);
    OnPlayAnimationOut();
}

void UIPopAnimate::DimBackdrop(float duration) {
    if (!darkImage) return;
    // A fade still on its way was aiming at the full dimness: aim there again, not at the
    // halfway shade it has reached.
    if (m_darkFade.IsActive()) {
        m_darkFade.Kill();
    } else {
        // Read only when no fade is running: with a dimness of 0.6, reopening while the fade shows
        // 0.2 still aims at 0.6.
        m_darkAlpha = darkImage->color().a;
    }
    Engine::Color c = darkImage->color();
    darkImage->SetColor({c.r, c.g, c.b, 0});
    Engine::Image* image = darkImage.Get();
    m_darkFade = Engine::Tweens::DOFade(
                     image, [image] { return image->color(); },
                     [image](Engine::Color v) { image->SetColor(v); }, m_darkAlpha, duration)
                     .SetId(&gameObject());
}

// A new motion takes over from the one running: its tweens stop where they are and an
// automatic opening or closing still waiting is dropped, so an old completion can never
// hide a window that has just opened again.
void UIPopAnimate::OnPlayAnimationIn() {
    m_alphaTween.Kill();
    m_motion.Kill();
    if (m_autoCall) Engine::Calls::Current().Cancel(m_autoCall);
    m_autoCall = 0;

    const float d = speedPopIn;
    const float a = easeValuePopIn;
    DimBackdrop(d);
    if (canvasGroup) {
        // From 0 each time, even when a closing was cut short halfway.
        canvasGroup->SetAlpha(0);
        m_alphaTween = FadeGroup(*canvasGroup, 1, alphaSpeedPopIn).SetId(&gameObject());
    }
    if (!content) {
        spdlog::warn("UIPopAnimate on '{}' has no content to move", gameObject().name());
        return;
    }

    Engine::RectTransform& rt = content->transform();
    const Engine::Vector3 pos = rt.localPosition();
    const float z = rt.position().z;
    const float r = TurnOf(a);
    using Engine::Tweens::DOLocalMoveX, Engine::Tweens::DOLocalMoveY, Engine::Tweens::DOLocalRotate,
        Engine::Tweens::DOScale;
    constexpr auto kFull = Engine::RotateMode::FastBeyond360;
    switch (animatePopIn) {
    case ANIMATE_STATE::SCALE:
        // With a = 0.3 the panel grows from 0.7 to 1, while SPREAD below shrinks it from 2.5 to 1.
        rt.SetLocalScale(Engine::Vector3::one() * (1 - a));
        m_motion = DOScale(rt, 1.f, d);
        break;
    case ANIMATE_STATE::SPREAD:
        rt.SetLocalScale(Engine::Vector3::one() * (1 + 5 * a));
        m_motion = DOScale(rt, 1.f, d);
        break;
    case ANIMATE_STATE::ROTATE_X:
        rt.SetLocalEulerAngles({r, 0, 0});
        m_motion = DOLocalRotate(rt, {}, d, kFull);
        break;
    case ANIMATE_STATE::ROTATE_Y:
        rt.SetLocalEulerAngles({0, r, 0});
        m_motion = DOLocalRotate(rt, {}, d, kFull);
        break;
    case ANIMATE_STATE::ROTATE_Z:
        rt.SetLocalEulerAngles({0, 0, r});
        m_motion = DOLocalRotate(rt, {}, d, kFull);
        break;
    case ANIMATE_STATE::MOVE_UP:
        // Starts below the present place and travels to local y 0, so 0 is where the panel rests
        // and pos only sets the start. With a = 0.3 the offset is three tenths of the reference
        // height.
        rt.SetLocalPosition({pos.x, pos.y - a * kScreenHeight, z});
        m_motion = DOLocalMoveY(rt, 0, d);
        break;
    case ANIMATE_STATE::MOVE_DOWN:
        rt.SetLocalPosition({pos.x, pos.y + a * kScreenHeight, z});
        m_motion = DOLocalMoveY(rt, 0, d);
        break;
    case ANIMATE_STATE::MOVE_RIGHT:
        rt.SetLocalPosition({pos.x - a * kScreenWidth, pos.y, z});
        m_motion = DOLocalMoveX(rt, 0, d);
        break;
    case ANIMATE_STATE::MOVE_LEFT:
        rt.SetLocalPosition({pos.x + a * kScreenWidth, pos.y, z});
        m_motion = DOLocalMoveX(rt, 0, d);
        break;
    default: // NONE, FADE and any other value: only the alphas change, over the same time
        rt.SetLocalScale(Engine::Vector3::one());
        // Going from 1 to 1 shows nothing, but the tween still lasts d, and the completion set
        // below depends on it.
        m_motion = DOScale(rt, 1.f, d);
        break;
    }
    m_motion.SetEase(easePopIn).SetId(&gameObject());
    if (isAutoEndAnimate)
        m_motion.OnComplete([this] {
            // With the default times, 0.5 s of opening, 0.5 s of waiting, 0.5 s of closing and
            // kDestroyDelay add up to about 1.6 s from the start of the opening to the window's
            // end.
            m_autoCall = Engine::Calls::Current().After(
                delayEndTime,
                [this] {
                    m_autoCall = 0;
                    OnPlayAnimationOut();
                },
                this);
        });
}

void UIPopAnimate::OnPlayAnimationOut() {
    // A closing may begin in the middle of an opening: the fade and the panel go on from the
    // values they have now. The backdrop gets no tween of its own here.
    m_alphaTween.Kill();
    m_motion.Kill();
    if (m_autoCall) Engine::Calls::Current().Cancel(m_autoCall);
    m_autoCall = 0;

    const float d = speedPopOut;
    const float a = easeValuePopOut;
    if (canvasGroup) m_alphaTween = FadeGroup(*canvasGroup, 0, d).SetId(&gameObject());
    if (!content) {
        spdlog::warn("UIPopAnimate on '{}' has no content to move", gameObject().name());
        return;
    }

    Engine::RectTransform& rt = content->transform();
    const Engine::Vector3 pos = rt.localPosition();
    const float r = TurnOf(a);
    using Engine::Tweens::DOLocalMoveX, Engine::Tweens::DOLocalMoveY, Engine::Tweens::DOLocalRotate,
        Engine::Tweens::DOScale;
    constexpr auto kFull = Engine::RotateMode::FastBeyond360;
    switch (animatePopOut) {
    case ANIMATE_STATE::SCALE: // the default ease, as with the still kinds
        // 0.3 shrinks the panel to 0.7, not to nothing; the fade to 0 takes it out of sight.
        m_motion = DOScale(rt, 1 - a, d);
        break;
    case ANIMATE_STATE::SPREAD:
        m_motion = DOScale(rt, 1 + 5 * a, d).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::ROTATE_X:
        m_motion = DOLocalRotate(rt, {r, 0, 0}, d, kFull).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::ROTATE_Y:
        m_motion = DOLocalRotate(rt, {0, r, 0}, d, kFull).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::ROTATE_Z:
        m_motion = DOLocalRotate(rt, {0, 0, r}, d, kFull).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::MOVE_UP:
        // The panel leaves in the named direction, measured from where it is now, so opening and
        // closing with MOVE_UP both travel upwards.
        m_motion = DOLocalMoveY(rt, pos.y + a * kScreenHeight, d).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::MOVE_DOWN:
        m_motion = DOLocalMoveY(rt, pos.y - a * kScreenHeight, d).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::MOVE_RIGHT:
        m_motion = DOLocalMoveX(rt, pos.x + a * kScreenWidth, d).SetEase(easePopOut);
        break;
    case ANIMATE_STATE::MOVE_LEFT:
        m_motion = DOLocalMoveX(rt, pos.x - a * kScreenWidth, d).SetEase(easePopOut);
        break;
    default:
        // These kinds need a tween too, since hiding or destroying the window waits for its
        // completion.
        m_motion = DOScale(rt, 1.f, d);
        break;
    }
    m_motion.SetId(&gameObject());
    if (isFadeOutDisable) {
        m_motion.OnComplete([this] {
            // A copy is called, so the callback can set another one through PopEnd without
            // replacing the function that is running.
            if (auto callback = callbackAction) callback(); // kept for the next closing
            gameObject().SetActive(false);
        });
    } else if (isFadeOutDestroy) {
        m_motion.OnComplete([this] {
            // The destruction is queued before the callback runs and holds the window itself, not
            // this component.
            Engine::Ref<Engine::GameObject> window = &gameObject();
            Engine::Calls::Current().After(
                kDestroyDelay, [window] { Engine::Destroy(window.Get()); }, window);
            // Moved out and cleared before the call, so it runs once and a callback set from
            // inside it is not wiped afterwards.
            auto callback = std::move(callbackAction);
            callbackAction = nullptr;
            if (callback) callback();
        });
    }
}

} // namespace NoxUtils

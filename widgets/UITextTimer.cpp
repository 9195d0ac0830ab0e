/*
 * Counts seconds down by frame time and writes what is left to a label. StartTimer sets both the
 * remaining and the full time and clears the pause; each Update then takes off the frame's time
 * and shows the rest, until zero or below pauses the timer and runs Finish. NextChangeIn works out
 * from the same sums how long the shown text stays current, so a change to a format in TimerText
 * needs a matching one there.
 */
#include "widgets/UITextTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "framework/StringTool.h"

#include <algorithm>
#include <cmath>

namespace NoxUtils {

namespace {

std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Hierarchy order: the object's own timers, then each active child's subtree in turn.
UITextTimer* FindTagged(const Engine::GameObject& object, const std::string& tag) {
    // The starting object's own active state is not checked, while an inactive child is skipped
    // together with its whole subtree.
    for (auto* t : object.GetComponents<UITextTimer>())
        if (t->timerTag == tag) return t;
    for (const auto& child : object.children())
        if (child->activeInHierarchy())
            if (auto* t = FindTagged(*child, tag)) return t;
    return nullptr;
}

} // namespace

// Lists the members by hand to leave finishEvents out, so a new field has to be added here to be
// copied. textLabel keeps the source's reference until OnCloned remaps it.
UITextTimer::UITextTimer(const UITextTimer& other)
    : Engine::Behaviour(other), textLabel(other.textLabel), timeType(other.timeType),
      timerTag(other.timerTag), timer(other.timer), targetTimer(other.targetTimer), isPause(other.isPause),
      activeAtStart(other.activeAtStart), finishLabelString(other.finishLabelString) {}

void UITextTimer::StartTimer(float timeSecond, const std::string& finishText, const std::string& tag) {
    if (!tag.empty()) timerTag = tag;
    if (!finishText.empty()) finishLabelString = finishText;
    timer = timeSecond;
    targetTimer = timeSecond;
    isPause = false;
}

void UITextTimer::StopTimer(bool forceTrigger) {
    isPause = true;
    if (forceTrigger) Finish();
}

float UITextTimer::getPercentage() const {
    return Engine::Mathf::Clamp01(1.f - timer / targetTimer);
}

std::string UITextTimer::TimerText() const {
    const float t = timer;
    // For t = 3725.5 this gives ms 500, ss 5, mm 2 and hh 1: "01:02", "01:02:05" or, as total
    // minutes, "62:05". Hours wrap at 24.
    const int ms = static_cast<int>(std::floor(std::fmod(t * 1000.f, 1000.f)));
    const int ss = static_cast<int>(std::floor(std::fmod(t, 60.f)));
    const int mm = static_cast<int>(std::floor(std::fmod(t / 60.f, 60.f)));
    const int hh = static_cast<int>(std::floor(std::fmod(t / 3600.f, 24.f)));
    switch (timeType) {
    case TIMER_TYPE::INTER:
        return StringTool::Format(t, StringTool::VALUE_TYPE::INTEGER);
    case TIMER_TYPE::PERCENTAGE:
        return Engine::ToText(std::floor(getPercentage() * 100.f)) + "%";
    case TIMER_TYPE::TIMER_MINUTE:
        return TwoDigits(hh) + ":" + TwoDigits(mm);
    case TIMER_TYPE::TIMER_SECOND:
        return TwoDigits(hh) + ":" + TwoDigits(mm) + ":" + TwoDigits(ss);
    case TIMER_TYPE::TIMER_MINUTE_SECOND:
        return std::to_string(hh * 60 + mm) + ":" + TwoDigits(ss);
    case TIMER_TYPE::TIMER_MS:
        return TwoDigits(hh) + ":" + TwoDigits(mm) + ":" + TwoDigits(ss) + ":" + (ms < 100 ? "0" : "") +
               std::to_string(ms);
    default:
        return "";
    }
}

UITextTimer* UITextTimer::Find(const Engine::GameObject& object, const std::string& tag) {
    return FindTagged(object, tag);
}

void UITextTimer::Awake() {
    if (!textLabel) textLabel = GetComponent<Engine::Text>();
}

void UITextTimer::Start() {
    if (activeAtStart) StartTimer(targetTimer, finishLabelString, "");
}

double UITextTimer::NextChangeIn() const {
    if (isPause) return kNever;
    const double t = timer;
    double untilText = kNever;
    if (textLabel) {
        if (textLabel->text() != TimerText()) return 0; // started since its last update
        // Seconds of countdown left until the text shows something else. Each boundary is worked
        // out from what is shown now, by the same sums, so a boundary a rounding off still comes
        // out as due at once rather than a whole step late.
        switch (timeType) {
        case TIMER_TYPE::INTER: // rounded: the next whole second below shows at its half
            // At t = 4.3 the shown 4 gives way at 3.5, so 0.8 s remain.
            untilText = t - (Engine::Mathf::Round(t) - 0.5);
            break;
        case TIMER_TYPE::PERCENTAGE: {
            if (targetTimer <= 0) break;
            const double shown = std::floor(getPercentage() * 100.f);
            // Solves the percentage formula for the time left at the next per cent: with a target
            // of 10 and t = 7.45, 25 is shown, 26 is due at 7.4, and 0.05 s remain.
            untilText = t - targetTimer * (1 - (shown + 1) / 100);
            break;
        }
        case TIMER_TYPE::TIMER_MINUTE:
            untilText = t - 60 * std::floor(timer / 60.f);
            break;
        case TIMER_TYPE::TIMER_SECOND:
        case TIMER_TYPE::TIMER_MINUTE_SECOND:
            untilText = t - std::floor(timer);
            break;
        case TIMER_TYPE::TIMER_MS:
            return 0;
        default:
            break;
        }
    }
    // Without a label, or with an unknown type, untilText is still kNever, so the end of the
    // countdown alone decides.
    return Engine::Time::RealSecondsFor(std::min(untilText, t));
}

void UITextTimer::Update() {
    if (isPause) return;
    timer -= Engine::Time::deltaTime();
    if (timer <= 0) {
        // Pausing comes before Finish so that a listener can call StartTimer and have the new
        // countdown run. The return keeps TimerText from overwriting the finish text.
        isPause = true;
        Finish();
        return;
    }
    if (textLabel) textLabel->SetText(TimerText());
}

void UITextTimer::Finish() {
    if (textLabel && !finishLabelString.empty()) textLabel->SetText(finishLabelString);
    finishEvents.Invoke();
}

void UITextTimer::OnCloned(const Engine::CloneMap& map) {
    textLabel.Remap(map);
}

} // namespace NoxUtils

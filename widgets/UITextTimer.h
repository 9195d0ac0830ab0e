#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace NoxUtils {

// A countdown text: the time left, in one of six forms, counted down on the game clock, with
// an event when it reaches 0.
class UITextTimer : public Engine::Behaviour {
public:
    enum class TIMER_TYPE : std::int32_t {
        INTER = 0,               // whole seconds left
        PERCENTAGE = 1,          // share elapsed
        TIMER_MINUTE = 2,        // HH:MM
        TIMER_SECOND = 3,        // HH:MM:SS
        TIMER_MINUTE_SECOND = 4, // total minutes:SS
        TIMER_MS = 5,            // HH:MM:SS:ms
    };

    Engine::Ref<Engine::Text> textLabel; // the text on the same object when unset at Awake
    TIMER_TYPE timeType = TIMER_TYPE::TIMER_SECOND;
    std::string timerTag;     // the name Find looks for
    float timer = 0;          // seconds left
    float targetTimer = 9.9f; // the full time of the current countdown
    bool isPause = true;
    Engine::Event<> finishEvents; // raised when the countdown reaches 0, or is stopped with a trigger
    bool activeAtStart = false;   // count down targetTimer seconds from Start

    UITextTimer() = default;
    UITextTimer(const UITextTimer& other); // the copy's events have no listeners

    // Counts down `timeSecond`; a non-empty `finishText` is shown when the countdown finishes,
    // a non-empty `tag` becomes timerTag. The text changes from the next frame on.
    void StartTimer(float timeSecond, const std::string& finishText = {}, const std::string& tag = {});
    void StopTimer(bool forceTrigger = false);
    // The elapsed share, 0 to 1.
    float getPercentage() const;
    // The time left as timeType writes it; "" for an unknown type.
    std::string TimerText() const;
    const std::string& finishText() const { return finishLabelString; }

    // The first timer tagged `tag` on `object` or its active descendants, in hierarchy order.
    static UITextTimer* Find(const Engine::GameObject& object, const std::string& tag);

    void Awake() override;
    void Start() override;
    void Update() override;
    // When the shown text next changes (the next second, minute or per cent; every frame for
    // milliseconds) or the countdown ends.
    double NextChangeIn() const override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Finish();

    std::string finishLabelString;
};

} // namespace NoxUtils

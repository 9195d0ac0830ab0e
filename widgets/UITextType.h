#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace NoxUtils {

// Types a label's text out character by character. Rich-text tags (b, i, size, color) are
// copied at once and an open one is closed after every typed character, so the part shown
// is always well formed; "[speed=x]" tags change the pause after each character from there
// on. Characters are whole UTF-8 characters, so Chinese types one character at a time.
class UITextType : public Engine::Behaviour {
public:
    using OnComplete = std::function<void()>;

    bool activeAtStart = true;      // type the label's own text when created
    float delay = 0.1f;             // seconds before that automatic typing
    float _defaultSpeed = 0.05f;    // seconds after each typed character
    Engine::Event<> OnTyping;       // after each typed character
    Engine::Event<> OnTypeComplete; // when typing reaches the end (not on skipping)

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // Types `text` from the start, `speed` seconds per character (the last speed when not
    // positive). Replaces any typing running or still waiting to start.
    void SetText(const std::string& text, float speed);
    // Shows the whole text at once and calls the completion callback.
    void SkipTypeText();
    bool IsSkipable() const;
    void SetOnComplete(OnComplete onComplete) { _onCompleteCallback = std::move(onComplete); }
    // Types the label's current text after `delay` seconds.
    void DelaySetText(float delay);

    const std::string& finalText() const { return _finalText; }
    // `text` without its speed tags: what skipping shows.
    static std::string RemoveSpeedTags(const std::string& text);

private:
    Engine::Coroutine TypeText(std::string text);
    Engine::Coroutine DelayedText(float delay);
    void TakeLabel();

    Engine::Ref<Engine::Text> label;
    std::string _currentText;
    std::string _finalText;
    Engine::CoroutineHandle _typeTextTask = 0;
    Engine::CoroutineHandle m_delayTask = 0; // the automatic typing still waiting
    OnComplete _onCompleteCallback;
};

} // namespace NoxUtils

/*
 * Reveals a text on a label one character at a time, using a coroutine that pauses between
 * characters. SetText stores the tag-free final text and the speed, cancels what was pending and
 * hands the raw text to TypeText; Awake gets there through DelaySetText and DelayedText, which
 * wait first. The two task handles are 0 when nothing is pending, and SetText, SkipTypeText and
 * IsSkipable rely on that.
 */
#include "widgets/UITextType.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

namespace NoxUtils {

namespace {

constexpr std::string_view kSpeedTag = "[speed=";
constexpr std::array<std::string_view, 2> kOpenTags = {"b", "i"};
constexpr std::array<std::string_view, 4> kCloseTags = {"b", "i", "size", "color"};
constexpr float kFallbackSpeed = 0.05f;

bool At(const std::string& text, size_t i, std::string_view what) {
    return i + what.size() <= text.size() && text.compare(i, what.size(), what) == 0;
}

// The bytes of the UTF-8 character that starts at `i` (1 for a stray byte).
size_t CharLength(const std::string& text, size_t i) {
    // The lead byte's high bits give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A cut-off or
    // malformed sequence counts as 1, so the caller's loop still advances.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 1;
    if (i + n > text.size()) n = 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

} // namespace

void UITextType::TakeLabel() {
    if (!label) label = GetComponent<Engine::Text>();
}

void UITextType::Awake() {
    TakeLabel();
    if (activeAtStart) DelaySetText(delay);
}

void UITextType::OnCloned(const Engine::CloneMap& map) {
    label.Remap(map);
    // The copied handles name the source's coroutines; kept, they would let the clone stop or
    // query typing that is not its own.
    _typeTextTask = m_delayTask = 0;
    _onCompleteCallback = nullptr;
}

std::string UITextType::RemoveSpeedTags(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (At(text, i, kSpeedTag)) {
            const size_t close = text.find(']', i);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

void UITextType::SetText(const std::string& text, float speed) {
    TakeLabel();
    if (speed <= 0) speed = _defaultSpeed;
    _defaultSpeed = speed;
    _finalText = RemoveSpeedTags(text);
    if (label) label->SetText("");
    // An explicit text wins over the automatic typing of the label's earlier text.
    if (m_delayTask) StopCoroutine(m_delayTask);
    m_delayTask = 0;
    if (_typeTextTask) StopCoroutine(_typeTextTask);
    _typeTextTask = 0;
    const Engine::CoroutineHandle task = StartCoroutine(TypeText(text));
    // A text with nothing to type reaches no co_await, so its coroutine can be over already. The
    // handle is then left alone, as the completion callback may have called SetText and stored a
    // newer one.
    if (IsRunning(task)) _typeTextTask = task;
}

void UITextType::SkipTypeText() {
    if (_typeTextTask) StopCoroutine(_typeTextTask);
    _typeTextTask = 0;
    if (label) label->SetText(_finalText);
    if (_onCompleteCallback) _onCompleteCallback();
}

bool UITextType::IsSkipable() const {
    return _typeTextTask != 0 && IsRunning(_typeTextTask);
}

void UITextType::DelaySetText(float seconds) {
    if (m_delayTask) StopCoroutine(m_delayTask);
    const Engine::CoroutineHandle task = StartCoroutine(DelayedText(seconds));
    m_delayTask = IsRunning(task) ? task : 0;
}

Engine::Coroutine UITextType::DelayedText(float seconds) {
    TakeLabel();
    std::string text = label ? label->text() : std::string();
    if (label) label->SetText("");
    co_await Engine::WaitForSeconds{seconds};
    // Cleared first, or SetText would stop the very coroutine that is calling it.
    m_delayTask = 0;
    SetText(text, -1);
}

// Takes the text by value because the coroutine frame must own it across the pauses; a reference
// could outlive the caller's string.
Engine::Coroutine UITextType::TypeText(std::string text) {
    _currentText.clear();
    float v = _defaultSpeed;
    std::string_view open; // the tag left open, closed after every typed character
    for (size_t i = 0; i < text.size();) {
        // Has to come before the eight-byte bracket test below, which "[speed=]" would also match.
        // The new pause lives in v, so _defaultSpeed is unchanged for later texts.
        if (At(text, i, kSpeedTag)) {
            const size_t start = i + kSpeedTag.size();
            const size_t close = text.find(']', start);
            const std::string number =
                text.substr(start, close == std::string::npos ? std::string::npos : close - start);
            float parsed = 0;
            v = Engine::TryParseFloat(number, parsed) ? parsed : kFallbackSpeed;
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        if (text[i] == '[' && i + 7 < text.size() && text[i + 7] == ']') {
            _currentText.append(text, i, 8);
            i += 8;
            continue;
        }
        size_t tagEnd = 0; // one past the tag recognised here
        for (std::string_view name : kOpenTags) {
            const std::string tag = "<" + std::string(name) + ">";
            if (At(text, i, tag)) {
                tagEnd = i + tag.size();
                open = name;
                break;
            }
        }
        // "<color=#" takes 8 bytes and exactly 8 more must follow before '>', as in
        // "<color=#FF0000FF>", which puts '>' at offset 16.
        if (!tagEnd && At(text, i, "<color=#") && i + 16 < text.size() && text[i + 16] == '>') {
            tagEnd = i + 17;
            open = "color";
        }
        if (!tagEnd && At(text, i, "<size=")) {
            const size_t close = text.find('>', i + 6);
            float size = 0;
            if (close != std::string::npos &&
                Engine::TryParseFloat(text.substr(i + 6, close - i - 6), size)) {
                tagEnd = close + 1;
                open = "size";
            }
        }
        if (!tagEnd) {
            for (std::string_view name : kCloseTags) {
                const std::string tag = "</" + std::string(name) + ">";
                if (At(text, i, tag)) {
                    tagEnd = i + tag.size();
                    open = {};
                    break;
                }
            }
        }
        if (tagEnd) {
            _currentText.append(text, i, tagEnd - i);
            i = tagEnd;
            continue;
        }
        const size_t n = CharLength(text, i);
        _currentText.append(text, i, n);
        i += n;
        // The closing tag goes to the label only, not into _currentText: "<b>Hi" shows "<b>H</b>",
        // then "<b>Hi</b>", while the buffer holds "<b>H" and "<b>Hi".
        if (label)
            label->SetText(open.empty() ? _currentText : _currentText + "</" + std::string(open) + ">");
        OnTyping.Invoke();
        co_await Engine::WaitForSeconds{v};
    }
    // Reset before the listeners run, so that they see IsSkipable as false and a SetText made from
    // one keeps its new handle.
    _typeTextTask = 0;
    OnTypeComplete.Invoke();
    if (_onCompleteCallback) _onCompleteCallback();
}

} // namespace NoxUtils

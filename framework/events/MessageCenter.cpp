/*
 * Routes string-keyed events to handlers and converts the loosely typed values they carry. On
 * creates a key's event on first use, and Emit looks the key up and invokes what it finds. The two
 * maps are independent, so a handler added without data is not reached by an emit with data under
 * the same key. The int, float and bool conversions try the numeric types first and then read the
 * value as text.
 */
#include "framework/events/MessageCenter.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <spdlog/spdlog.h>

namespace NoxEvents {

namespace {

// The value as text, when it holds one of the types a parameter usually carries.
bool AsText(const std::any& v, std::string& out) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // exact types only: a long or an unsigned value is not recognised. A string literal stored in
    // an any arrives as const char*.
    if (auto s = std::any_cast<std::string>(&v))
        out = *s;
    else if (auto c = std::any_cast<const char*>(&v))
        out = *c ? *c : "";
    else if (auto i = std::any_cast<int>(&v))
        out = Engine::ToText(*i);
    else if (auto l = std::any_cast<long long>(&v))
        out = Engine::ToText(*l);
    else if (auto f = std::any_cast<float>(&v))
        out = Engine::ToText(*f);
    else if (auto d = std::any_cast<double>(&v))
        out = Engine::ToText(*d);
    else if (auto b = std::any_cast<bool>(&v))
        out = *b ? "True" : "False";
    else
        return false;
    return true;
}

// Leaves `out` untouched when it returns false, so callers can go on to try the value as text. A
// bool counts as 1 or 0.
bool AsNumber(const std::any& v, double& out) {
    if (auto i = std::any_cast<int>(&v))
        out = *i;
    else if (auto l = std::any_cast<long long>(&v))
        out = static_cast<double>(*l);
    else if (auto f = std::any_cast<float>(&v))
        out = *f;
    else if (auto d = std::any_cast<double>(&v))
        out = *d;
    else if (auto b = std::any_cast<bool>(&v))
        out = *b ? 1 : 0;
    else
        return false;
    return true;
}

void Failed(int id, const char* type) {
    spdlog::error("EventData: parameter {} does not convert to {}; the default is used", id, type);
}

} // namespace

const std::any& MessageCenter::EventData::GetObject(int id) const {
    switch (id) {
    case 1:
        return param1;
    case 2:
        return param2;
    case 3:
        return param3;
    case 4:
        return param4;
    default:
        return param0;
    }
}

std::string MessageCenter::EventData::CorventToString(int id) const {
    std::string text;
    // AsText does not write to `text` when it fails, so the default returned is the empty string.
    if (!AsText(GetObject(id), text)) Failed(id, "text");
    return text;
}

int MessageCenter::EventData::CorventToInt(int id) const {
    const std::any& v = GetObject(id);
    double d = 0;
    std::string s;
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. NaN and infinity fail the test and end as 0 with a logged error. With halves
    // going to even, 2.5 gives 2 and 3.5 gives 4.
    if (AsNumber(v, d)) {
        // As a conversion of a number to a whole number does: rounded, halves to even.
        if (std::isfinite(d) && std::fabs(d) < 2147483647.0) return static_cast<int>(Engine::Mathf::Round(d));
    } else if (AsText(v, s)) {
        int i = 0;
        if (Engine::TryParseInt(s, i)) return i;
    }
    Failed(id, "a whole number");
    return 0;
}

float MessageCenter::EventData::CorventToFloat(int id) const {
    const std::any& v = GetObject(id);
    double d = 0;
    std::string s;
    if (AsNumber(v, d)) return static_cast<float>(d);
    float f = 0;
    if (AsText(v, s) && Engine::TryParseFloat(s, f)) return f;
    Failed(id, "a number");
    return 0;
}

bool MessageCenter::EventData::CorventToBool(int id) const {
    const std::any& v = GetObject(id);
    double d = 0;
    std::string s;
    // Any non-zero number is true, so 0.5 is true here although CorventToInt rounds it to 0.
    if (AsNumber(v, d)) return d != 0;
    if (AsText(v, s)) {
        std::string lower;
        // Spaces are dropped wherever they stand and case is ignored, so " T rue" reads as true.
        // The text "1" is refused, although the number 1 is accepted above.
        for (char c : s)
            if (c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    Failed(id, "a bool");
    return false;
}

void MessageCenter::EventData::SetData(std::any p0, std::any p1, std::any p2, std::any p3, std::any p4) {
    param0 = std::move(p0);
    param1 = std::move(p1);
    param2 = std::move(p2);
    param3 = std::move(p3);
    param4 = std::move(p4);
}

MessageCenter::Token MessageCenter::On(const std::string& key, std::function<void()> action) {
    // Indexing inserts a null pointer for a new key, so the event has to be made before the
    // handler is added.
    auto& e = mDicEvents0[key];
    if (!e) e = std::make_shared<CommonEvent>();
    return e->Add(std::move(action));
}

MessageCenter::Token MessageCenter::On(const std::string& key, std::function<void(EventData)> action) {
    auto& e = mDicEvents1[key];
    if (!e) e = std::make_shared<CommonEventWithData>();
    return e->Add(std::move(action));
}

void MessageCenter::Off(const std::string& key, Token token) {
    auto it = mDicEvents0.find(key);
    if (it == mDicEvents0.end()) {
        spdlog::warn("[off]没有这个定义的事件:{}", key);
        return;
    }
    // The map entry stays even when its last handler goes, so a later Emit still finds the key and
    // logs no warning.
    it->second->Remove(token);
}

void MessageCenter::OffWithData(const std::string& key, Token token) {
    auto it = mDicEvents1.find(key);
    if (it == mDicEvents1.end()) {
        spdlog::warn("[off]没有这个定义的事件:{}", key);
        return;
    }
    it->second->Remove(token);
}

void MessageCenter::Emit(const std::string& key) {
    auto it = mDicEvents0.find(key);
    if (it == mDicEvents0.end()) {
        spdlog::warn("[emit]没有这个定义的事件:{}", key);
        return;
    }
    // This local share keeps the event alive until Invoke returns, even if a handler erases the
    // map entry.
    auto event = it->second;
    event->Invoke();
}

void MessageCenter::Emit(const std::string& key, const EventData& param) {
    auto it = mDicEvents1.find(key);
    if (it == mDicEvents1.end()) {
        spdlog::warn("[emit]没有这个定义的事件:{}", key);
        return;
    }
    auto event = it->second;
    event->Invoke(param);
}

void MessageCenter::Remove(const std::string& key) {
    mDicEvents0.erase(key);
    mDicEvents1.erase(key);
}

void MessageCenter::ClearAll() {
    mDicEvents0.clear();
    mDicEvents1.clear();
}

} // namespace NoxEvents

#pragma once

namespace Engine {

// While it lives, the calling thread formats and reads numbers (and does whatever else the C
// library does by locale) in the classic "C" locale, whatever the process's locale is or
// becomes meanwhile. SDL's video start switches the process to the user's locale for a moment
// (for its input method): a thread working beside it would otherwise read "0.5" as 0 where the
// user's decimal mark is a comma. Where threads have no locale of their own it does nothing.
class ClassicLocale {
public:
    ClassicLocale();
    ~ClassicLocale();
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    void* m_locale = nullptr;   // this thread's own
    void* m_previous = nullptr; // what it had before
};

} // namespace Engine

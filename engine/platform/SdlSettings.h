#pragma once

namespace Engine {

// SDL's settings (its hints). SDL keeps them in a list that is not safe to change while
// another thread reads it, and the sound system reads them on a thread of its own while it
// opens. So every change goes through Set, and a thread that reads the settings holds a
// Reader for as long as it may read them: a change waits until no Reader is held, and a
// Reader waits for a change in progress. Nothing else in the code calls SDL_SetHint (a test
// reads the sources for it).
class SdlSettings {
public:
    // Changes a setting; false (logged) when SDL refuses it. Waits while a Reader is held.
    static bool Set(const char* name, const char* value);
    // Changes it only when nobody has set it (in the code or in the environment).
    static bool SetDefault(const char* name, const char* value);
    // Whether a change would have to wait now.
    static bool BeingRead();

    class Reader {
    public:
        Reader();
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
    };
};

} // namespace Engine

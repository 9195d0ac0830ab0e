#pragma once
#include <string>
#include <vector>

namespace Engine {

// A shared library opened while the program runs instead of when it starts. What only some runs
// need (web requests, sound) costs the dynamic loader nothing at start-up that way: the library
// and everything it pulls in are mapped and resolved when, and if, they are first used. The
// library is closed when this goes, unless it is to stay (KeepLoaded).
//
// Failures are logged here, naming the library and what was missing: a library that none of
// the names finds as a warning (the caller goes on without it), a function it lacks as an error
// (the installation is broken). error() keeps the text for the caller's own message.
class SharedLibrary {
public:
    SharedLibrary() = default; // nothing open
    // Opens the first of the file names that loads, each looked up as the system's loader looks
    // up a library (a soname such as "libcurl.so.4", or a path).
    explicit SharedLibrary(const std::vector<std::string>& names);
    // The file names an SDL add-on library (such as "SDL2_image") has on this platform.
    static std::vector<std::string> SdlAddOnNames(const std::string& library);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    const std::string& name() const { return m_name; }   // the name it was opened by
    const std::string& error() const { return m_error; } // the last failure, empty when none

    // The library stays mapped until the process ends, even after this goes: for a library whose
    // own threads, handlers or allocations may outlive what the program sees of it.
    void KeepLoaded() { m_keep = true; }

    // The address of a function the library exports; null when it has none or nothing is open.
    void* Find(const char* symbol);
    // Sets `function` to the named function of type F; false (and null) when it is missing.
    template <class F>
    bool Resolve(F*& function, const char* symbol) {
        function = reinterpret_cast<F*>(Find(symbol));
        return function != nullptr;
    }

private:
    void Close();

    void* m_handle = nullptr;
    bool m_keep = false;
    std::string m_name;
    std::string m_error;
};

} // namespace Engine

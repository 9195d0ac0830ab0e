#pragma once
#include <memory>
#include <string>

namespace App {

// The lines of an automation script, from a file or from standard input ("-").
class ScriptReader {
public:
    // Null, logged, when the file cannot be opened.
    static std::unique_ptr<ScriptReader> Open(const std::string& source);
    ~ScriptReader();

    // The next line, waiting for it (headless runs). False at the end.
    bool Next(std::string& line);
    // The next line if one has arrived (the window loop, which must not block). From the
    // first call on, a reader thread takes the lines. False when none is there yet.
    bool Poll(std::string& line);
    bool ended() const; // no line is left and none will come

    struct Shared;

private:
    explicit ScriptReader(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    std::shared_ptr<Shared> m_shared;
};

} // namespace App

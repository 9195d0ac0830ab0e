#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace AppTest {

struct ProcessResult {
    int exitCode = -1; // -1 when it did not end by itself in time (it is killed)
    std::string out;
    std::string err;
    // stdout split into its lines, each parsed as JSON (discarded values for non-JSON lines).
    std::vector<nlohmann::json> answers() const;
};

// Runs the real plintor binary with these arguments and collects both outputs.
ProcessResult RunPlintor(const std::vector<std::string>& args, double timeoutSeconds = 20);
// The same for any program (found on PATH unless it names a file), in `workingDir` when given.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         double timeoutSeconds = 20, const std::filesystem::path& workingDir = {});

// A fresh directory for one test, removed with it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    // Writes `lines` (one command a line) into a file here and gives its path.
    std::string Script(const std::vector<std::string>& lines, const std::string& name = "script.jsonl") const;

private:
    std::filesystem::path m_path;
};

// The data folder `dataDir` made ready for ordinary runs: when it has no store yet, a
// prefs.json holding only "GuideId" = 4 is written, so the first run is not the guide. A store
// already there is left as it is. Gives the folder as an argument for --data-dir.
std::string GuideDone(const std::filesystem::path& dataDir);

// A headless run of `script` with its own data directory, the given seed and extra arguments.
ProcessResult RunScript(const ScratchDir& dir, const std::vector<std::string>& script,
                        std::vector<std::string> extraArgs = {});

// The tree answer's entry for the first object of that name, or null.
const nlohmann::json* FindObject(const nlohmann::json& tree, const std::string& name);

} // namespace AppTest

/*
 * Starts a program as a child process, gathers its stdout and stderr through two pipes until both
 * close or a deadline passes, and returns the text with an exit code. The narrower runners only
 * build an argument list and end in that same spawn-and-poll routine. A scratch directory holds
 * the data folder and script file of such a run, so it has to outlive the run. The other helpers
 * prepare a store beforehand or search the parsed answers afterwards.
 */
#include "PlintorProcess.h"
#include "tests/support/GameWorld.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace AppTest {

std::vector<nlohmann::json> ProcessResult::answers() const {
    std::vector<nlohmann::json> out_;
    std::istringstream in(out);
    // A blank line also yields a discarded entry, so the index of an answer equals the index of
    // its output line.
    std::string line;
    while (std::getline(in, line)) out_.push_back(nlohmann::json::parse(line, nullptr, false));
    return out_;
}

ProcessResult RunPlintor(const std::vector<std::string>& args, double timeoutSeconds) {
    return RunProgram(PLINTOR_BINARY, args, timeoutSeconds);
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         double timeoutSeconds, const std::filesystem::path& workingDir) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // These closes must follow the dup2 actions: actions run in the order they were added, and the
    // copies need the originals open.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // The pointers refer into argvStrings, so that vector must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : argvStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write ends; while it held them, the reads below would never see end
    // of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + strerror(rc));

    ProcessResult result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe may report POLLHUP alone, and read must still run then to return 0 and
            // retire the entry.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[65536];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips an entry with a negative descriptor, so the other pipe goes on being
                // watched alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exits with 2 gives 2; one ended by a signal or by the deadline gives -1.
    result.exitCode = !killed && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ScratchDir::ScratchDir() {
    // mkdtemp writes the chosen name over the six X's in place, which is why the pattern is a
    // mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string ScratchDir::Script(const std::vector<std::string>& lines, const std::string& name) const {
    std::ofstream f(m_path / name);
    for (auto& l : lines) f << l << "\n";
    return (m_path / name).string();
}

std::string GuideDone(const std::filesystem::path& dataDir) {
    if (!std::filesystem::exists(dataDir / "prefs.json")) TestSupport::WriteGuideDonePrefs(dataDir);
    return dataDir.string();
}

ProcessResult RunScript(const ScratchDir& dir, const std::vector<std::string>& script,
                        std::vector<std::string> extraArgs) {
    // The engine's generic commands are exercised on the demo scene.
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(),
                                  "--seed",     "7",          "--scene",
                                  "Demo",       "--script",   dir.Script(script)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return RunPlintor(args);
}

// The result points into the tree passed in, so the caller must keep that tree alive and unchanged
// while using it.
const nlohmann::json* FindObject(const nlohmann::json& tree, const std::string& name) {
    if (!tree.contains("objects")) return nullptr;
    for (auto& o : tree["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

} // namespace AppTest

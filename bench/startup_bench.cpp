// Whole-process start-up: how long `plintor --headless --frames 1 --screenshot F` takes from
// exec to exit, which covers SDL, the preference store, the first scene, one frame and
// drawing it. Runs it a number of times and prints the fastest, the median and the slowest.
//
//   bench_startup_bench [path/to/plintor] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double RunOnce(const std::string& binary, const std::filesystem::path& dir) {
    std::vector<std::string> args{binary,         "--headless",
                                  "--frames",     "1",
                                  "--seed",       "1",
                                  "--data-dir",   dir.string(),
                                  "--screenshot", (dir / "first.png").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", binary.c_str());
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", binary.c_str(), status);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "plintor").string();
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    std::filesystem::path dir = pattern;

    RunOnce(binary, dir); // warms the page cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(RunOnce(binary, dir));
    std::sort(times.begin(), times.end());
    std::filesystem::remove_all(dir);

    std::printf(
        "start-up to first drawn frame (whole process, %d runs): min %.1f ms, median %.1f ms, max %.1f ms "
        "(target < 150 ms)\n",
        runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}

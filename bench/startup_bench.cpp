// Whole-process start-up: how long `plintor --headless --frames 1 --screenshot F` takes from
// exec to exit, which covers SDL, the preference store, the first scene, one frame and
// drawing it. Runs it a number of times and prints the fastest, the median and the slowest.
// Before timing, one run of the same frame asks the game which screens show and refuses to
// time anything unless the home screen ("UiGameHome") is among them: the figure is the time
// to the home screen drawn, not to some earlier frame.
//
// With --window the game opens its window instead (`plintor --frames 1`, on $DISPLAY, e.g.
// under xvfb-run) and draws the frame there: exec to exit then also covers the window system,
// the window's first picture and closing it again.
//
//   bench_startup_bench [--window] [path/to/plintor] [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double RunOnce(const std::string& binary, const std::filesystem::path& dir, bool window) {
    std::vector<std::string> args{binary, "--frames", "1", "--seed", "1", "--data-dir", dir.string()};
    if (!window) {
        args.push_back("--headless");
        args.push_back("--screenshot");
        args.push_back((dir / "first.png").string());
    }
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

// Runs one frame with a script and reads the "state" answer: true when the home screen shows.
bool HomeShownAfterOneFrame(const std::string& binary, const std::filesystem::path& dir) {
    std::filesystem::path script = dir / "state.jsonl";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n", f);
        std::fclose(f);
    } else {
        return false;
    }
    std::string command = "'" + binary + "' --headless --seed 1 --data-dir '" + dir.string() +
                          "' --script '" + script.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return false;
    std::string text;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    pclose(out);
    std::filesystem::remove(script);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto answer = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        if (!answer.is_object() || !answer.contains("screens")) continue;
        for (const auto& screen : answer["screens"])
            if (screen == "UiGameHome") return true;
        return false;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    bool window = argc > 1 && std::string(argv[1]) == "--window";
    if (window) --argc, ++argv;
    std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "plintor").string();
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    if (window && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "--window needs a display ($DISPLAY), e.g. xvfb-run -a\n");
        return 2;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "plintor-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    std::filesystem::path dir = pattern;

    if (!HomeShownAfterOneFrame(binary, dir)) {
        std::fprintf(stderr,
                     "the home screen (UiGameHome) does not show after the first frame; nothing timed\n");
        std::filesystem::remove_all(dir);
        return 1;
    }
    RunOnce(binary, dir, window); // warms the page cache
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(RunOnce(binary, dir, window));
    std::sort(times.begin(), times.end());
    std::filesystem::remove_all(dir);

    std::printf(
        "start-up to the home screen drawn (%s, whole process, %d runs): min %.1f ms, median %.1f ms, "
        "max %.1f ms (target < 250 ms)\n",
        window ? "in a window" : "headless", runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}

// A whole run through the automation runner of the real binary, played by a small player that
// reads the state after every move: home, play, place pieces until none fits, decline the revive,
// the settlement with the new best, and home again.
#include "tests/app/PlintorProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Plays one run to its end by talking to the program over two pipes, waiting for each answer
// before choosing the next command. Session owns the child process and the pipe ends, and the test
// repeats a cycle: read the state, let ChooseMove pick a placement from it, send the drag, wait,
// read again. The state is a snapshot, so it must be read anew after each command that changes the
// game. A failed exchange comes back as an empty object, which the checks on screens and answers
// then report.
extern char** environ;

using AppTest::ScratchDir;
using nlohmann::json;

namespace {

// The binary with its script on a pipe: one command written, its one answer line read back.
class Session {
public:
    Session(const ScratchDir& dir, const std::string& seed) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child performs these actions in the order they are added: the pipe ends must be
        // copied onto descriptors 0 and 1 before the originals are closed. Closing in[1] there
        // matters too, since a child holding its own write end would not see the end of its input.
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const std::string log = (dir / "stderr.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        // The language is fixed because the test compares a tip with its English text.
        std::vector<std::string> args{
            PLINTOR_BINARY, "--headless", "--data-dir", AppTest::GuideDone(dir / "data"),
            "--seed",       seed,         "--lang",     "en",
            "--script",     "-"};
        // These pointers lead into the strings of args, which must stay alive and unchanged until
        // the spawn call returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, PLINTOR_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends. If it kept out[1] open, reading would not report
        // the end of the output after the child has gone.
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        if (rc != 0) throw std::runtime_error("spawn failed");
    }
    ~Session() {
        // Closing the input first gives the child an end of input to stop on. It then has about 5
        // seconds, 100 checks 50 ms apart, before it is killed. When the loop has already
        // collected the child, the next waitpid returns -1 rather than 0 and the kill is skipped.
        if (m_in >= 0) close(m_in);
        if (m_out >= 0) close(m_out);
        if (m_pid > 0) {
            int status = 0;
            for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i) usleep(50'000);
            if (waitpid(m_pid, &status, WNOHANG) == 0) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
            }
        }
    }

    // The answer to `command`; an empty object when none came within the time.
    json Ask(const json& command) {
        const std::string line = command.dump() + "\n";
        if (write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return json::object();
        while (true) {
            // The buffer is searched before reading, since one read may bring part of a line or
            // more than one. Whatever follows the newline stays for the next call.
            if (auto nl = m_buffer.find('\n'); nl != std::string::npos) {
                std::string answer = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return json::parse(answer, nullptr, false);
            }
            pollfd p{m_out, POLLIN, 0};
            // The 20 seconds limit each wait for more bytes, not the whole answer.
            if (poll(&p, 1, 20'000) <= 0) return json::object();
            char chunk[65536];
            const ssize_t n = read(m_out, chunk, sizeof chunk);
            // Zero means the child has closed its output, a negative value that the read failed.
            if (n <= 0) return json::object();
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    json State() { return Ask({{"cmd", "state"}}); }
    json Wait(double seconds) { return Ask({{"cmd", "wait"}, {"seconds", seconds}}); }

private:
    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
    std::string m_buffer;
};

bool Shows(const json& state, const std::string& screen) {
    // An empty object from a failed Ask counts as showing no screen.
    if (!state.contains("screens")) return false;
    const auto& s = state["screens"];
    return std::find(s.begin(), s.end(), screen) != s.end();
}

struct Move {
    // A slot of -1 means that no move was found.
    int slot = -1, row = 0, col = 0;
};

// A placement that completes no line, for a run that ends soon: the first such fit of any
// offered piece, else the first fit at all. The cell given is where the piece's first square goes.
Move ChooseMove(const json& state) {
    const auto& board = state["board"];
    Move fallback;
    for (int slot = 0; slot < 3; ++slot) {
        const json& s = state["slots"][slot];
        // The null test goes first because the other two need an object to read from.
        if (s.is_null() || s["empty"].get<bool>() || s["grey"].get<bool>()) continue;
        const json& m = s["matrix"];
        const int R = static_cast<int>(m.size()), C = R ? static_cast<int>(m[0].size()) : 0;
        int fi = -1, fj = -1;
        // The break leaves only the inner loop; the test on fi stops the outer one, so the first
        // square in row order is kept.
        for (int i = 0; i < R && fi < 0; ++i)
            for (int j = 0; j < C; ++j)
                if (m[i][j] == 1) {
                    fi = i, fj = j;
                    break;
                }
        if (fi < 0) continue;
        // Here (r, c) is the corner of the piece's rectangle, so a piece two rows high is tried
        // with r from 0 to 6.
        for (int r = 0; r + R <= 8; ++r)
            for (int c = 0; c + C <= 8; ++c) {
                bool fits = true;
                for (int i = 0; i < R && fits; ++i)
                    for (int j = 0; j < C && fits; ++j)
                        if (m[i][j] == 1 && board[r + i][c + j] != -1) fits = false;
                if (!fits) continue;
                bool lines = false;
                for (int i = 0; i < 8 && !lines; ++i) {
                    bool row = true, col = true;
                    for (int k = 0; k < 8; ++k) {
                        // Treats the board as if the piece already lay at (r, c). The range tests
                        // guard the matrix index.
                        auto filled = [&](int a, int b) {
                            const bool piece =
                                a >= r && a < r + R && b >= c && b < c + C && m[a - r][b - c] == 1;
                            return piece || board[a][b] != -1;
                        };
                        row = row && filled(i, k);
                        col = col && filled(k, i);
                    }
                    lines = row || col;
                }
                // Turns the corner into the cell of the first square: a top row of 0 1 with its
                // corner on (3, 4) gives (3, 5).
                Move move{slot, r + fi, c + fj};
                if (!lines) return move;
                if (fallback.slot < 0) fallback = move;
            }
    }
    return fallback;
}

} // namespace

TEST(EndOfRun, APlayedRunEndsInTheSettlementAndStoresTheBest) {
    // Declared before the session and so destroyed after it: the child has ended before its folder
    // goes out of use.
    ScratchDir dir;
    Session game(dir, "7");
    json state = game.Wait(1.0);
    state = game.State();
    ASSERT_TRUE(Shows(state, "UiGameHome")) << state.dump();
    EXPECT_EQ(state["best"], 0);
    EXPECT_EQ(state["tip"], nullptr);

    ASSERT_EQ(game.Ask({{"cmd", "tap"}, {"name", "BtnPlayGame"}}), (json{{"ok", true}}));
    game.Wait(2.0);
    state = game.State();
    ASSERT_EQ(state["run"]["playing"], true) << state.dump();
    EXPECT_FALSE(Shows(state, "UiGameHome"));

    // Place pieces until the board offers nothing that fits; a free item offered on the way is
    // declined.
    int moves = 0;
    bool sawTip = false;
    // The limit of 300 steps keeps a run that does not end from looping for ever. The item prompt
    // is handled before any move, and a state without a usable move is simply given more time.
    for (int step = 0; step < 300 && !Shows(state, "UiGameReviveTips"); ++step) {
        if (Shows(state, "UiUseItemTips")) {
            ASSERT_EQ(game.Ask({{"cmd", "tap"}, {"name", "BtnClose"}}), (json{{"ok", true}}));
            game.Wait(1.0);
        } else if (Move move = ChooseMove(state); move.slot >= 0 && state["run"]["playing"] == true) {
            json answer =
                game.Ask({{"cmd", "dragpiece"}, {"slot", move.slot}, {"cell", {move.row, move.col}}});
            ASSERT_FALSE(answer.contains("error")) << answer.dump();
            ++moves;
            game.Wait(0.5);
        } else {
            game.Wait(0.5);
        }
        state = game.State();
        // The tip may be gone again by the time the revive prompt shows, so one sighting is
        // remembered.
        sawTip = sawTip || state["tip"] == "No room left for these pieces";
    }
    ASSERT_TRUE(Shows(state, "UiGameReviveTips")) << moves << " moves: " << state.dump();
    EXPECT_GT(moves, 3);
    EXPECT_TRUE(sawTip) << "the end of the run is announced by the state tip";
    const int score = state["run"]["score"].get<int>();
    ASSERT_GT(score, 0);
    EXPECT_EQ(state["run"]["revives"], 1);
    EXPECT_EQ(state["best"], 0) << "nothing is stored before the settlement";

    // Decline the revive: the run falls away into the settlement.
    ASSERT_EQ(game.Ask({{"cmd", "tap"}, {"path", "/Canvas/UI/UiGameReviveTips/Content/BtnHome"}}),
              (json{{"ok", true}}));
    // The state still dates from before the tap, so the loop waits at least once, and for 10
    // seconds at most.
    for (int i = 0; i < 20 && !Shows(state, "UiGameSettle"); ++i) {
        game.Wait(0.5);
        state = game.State();
    }
    ASSERT_TRUE(Shows(state, "UiGameSettle")) << state.dump();
    EXPECT_FALSE(Shows(state, "UiGameReviveTips"));
    EXPECT_EQ(state["run"]["revives"], 1) << "declining spends no revive";
    EXPECT_EQ(state["best"], score);
    json prefs = game.Ask({{"cmd", "prefs"}});
    EXPECT_EQ(prefs["prefs"]["PlayRanks"], score) << prefs.dump();

    game.Wait(3.0);
    // The full path is needed because the revive prompt has a BtnHome as well.
    ASSERT_EQ(game.Ask({{"cmd", "tap"}, {"path", "/Canvas/UI/UiGameSettle/Content/BtnHome"}}),
              (json{{"ok", true}}));
    game.Wait(1.0);
    state = game.State();
    EXPECT_TRUE(Shows(state, "UiGameHome")) << state.dump();
    EXPECT_FALSE(Shows(state, "UiGameSettle"));
    EXPECT_EQ(state["best"], score) << "the best stays";
    game.Ask({{"cmd", "quit"}});
}

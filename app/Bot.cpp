#include "app/Bot.h"

#include "app/DragPiece.h"
#include "app/Loops.h"
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BoardRoot.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "model/Board.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "screens/UIBackHomeTips.h"
#include "screens/UIRoot.h"
#include "screens/UiGameHome.h"
#include "screens/UiGameReviveTips.h"
#include "screens/UiGameSettle.h"
#include "screens/UiPlaying.h"
#include "screens/UiReceiveItemTips.h"
#include "screens/UiReceiveTips.h"
#include "screens/UiUseItemTips.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace App {

using Engine::PointerAction;
using Engine::Vector2;

namespace {

// ---- the bot's view of the board: the model's filled cells as bits, 8 × row + column

using Mask = Block::Board::Mask;
constexpr int kSize = Block::Board::Rows;

constexpr Mask Bit(int i, int j) {
    return Block::Board::Bit(i, j);
}

using Grid = std::vector<std::vector<int>>;

// A piece's current matrix: its 1s as bits from its top-left corner.
struct Shape {
    Mask bits = 0;
    int rows = 0, cols = 0;
    int firstRow = 0, firstCol = 0; // the first 1, row by row
    int squares = 0;
};

Shape ShapeOf(const Grid& m) {
    Shape s;
    s.rows = static_cast<int>(m.size());
    s.cols = s.rows ? static_cast<int>(m[0].size()) : 0;
    bool first = true;
    for (int i = 0; i < s.rows; ++i)
        for (int j = 0; j < s.cols && j < static_cast<int>(m[i].size()); ++j)
            if (m[i][j] == 1) {
                s.bits |= Bit(i, j);
                ++s.squares;
                if (first) s.firstRow = i, s.firstCol = j, first = false;
            }
    return s;
}

// One clockwise quarter turn, as a tap in turning mode gives.
Grid Clockwise(const Grid& m) {
    int rows = static_cast<int>(m.size()), cols = rows ? static_cast<int>(m[0].size()) : 0;
    Grid t(static_cast<size_t>(cols), std::vector<int>(static_cast<size_t>(rows)));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) t[j][rows - 1 - i] = m[i][j];
    return t;
}

// A piece without squares fits nowhere.
bool Fits(Mask board, const Shape& s, int r, int c) {
    if (s.squares == 0 || r + s.rows > kSize || c + s.cols > kSize) return false;
    return Block::Board::FitsAt(board, s.bits, r, c);
}

int Anchors(Mask board, const Shape& s, int limit = 64) {
    return s.squares == 0 ? 0 : Block::Board::Anchors(board, s.bits, s.rows, s.cols, limit);
}

// Fills the shape at (r, c) and empties the full rows and columns; gives how many there were.
int PlaceAndClear(Mask& board, const Shape& s, int r, int c) {
    return Block::Board::PlaceAndClear(board, s.bits, r, c);
}

// Free cells closed in on all four sides: room that no piece but the single square can use.
int Holes(Mask board) {
    int holes = 0;
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j) {
            if (board & Bit(i, j)) continue;
            bool up = i == 0 || (board & Bit(i - 1, j)), down = i == kSize - 1 || (board & Bit(i + 1, j));
            bool left = j == 0 || (board & Bit(i, j - 1)), right = j == kSize - 1 || (board & Bit(i, j + 1));
            holes += up && down && left && right;
        }
    return holes;
}

// The room left for pieces to come: where the big square and the long bars still fit.
int Room(Mask board) {
    static const std::array<Shape, 4> probes = {
        ShapeOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}), ShapeOf({{1, 1, 1, 1, 1}}),
        ShapeOf({{1}, {1}, {1}, {1}, {1}}), ShapeOf({{1, 1}, {1, 1}})};
    int room = 0;
    for (const Shape& p : probes) room += Anchors(board, p);
    return room;
}

// The line points of the scoring table, by lines cleared at once.
int LinePoints(int lines) {
    return lines <= 0 ? 0 : Block::GameUtlis::AddScore(lines);
}

// ---- what the bot reads from the state answer

struct Slot {
    bool empty = true;
    Grid matrix;
};

// The board of the state answer as the model's value.
Block::Board BoardOf(const Json& board) {
    Block::Board b;
    for (int i = 0; i < kSize && i < static_cast<int>(board.size()); ++i)
        for (int j = 0; j < kSize && j < static_cast<int>(board[i].size()); ++j)
            if (board[i][j].is_number() && board[i][j].get<int>() != Block::Board::kEmpty)
                b.Fill(i, j, board[i][j].get<int>());
    return b;
}

Mask BoardMask(const Json& board) {
    return BoardOf(board).FilledMask();
}

std::array<Slot, 3> Slots(const Json& state) {
    std::array<Slot, 3> slots;
    const Json& list = state.contains("slots") ? state["slots"] : Json::array();
    for (size_t k = 0; k < 3 && k < list.size(); ++k) {
        const Json& s = list[k];
        if (!s.is_object()) continue;
        slots[k].empty = s.value("empty", true);
        if (s.contains("matrix")) slots[k].matrix = s["matrix"].get<Grid>();
    }
    return slots;
}

int Count(const Json& state, const char* field, const char* key) {
    if (!state.contains(field) || !state[field].is_object()) return 0;
    return state[field].value(key, 0);
}

// A placement the bot may make, with what it leaves.
struct Plan {
    int slot = -1;
    int turns = 0;        // quarter turns before placing
    int row = 0, col = 0; // the cell under the first square
    int squares = 0;
    int lines = 0;
    int othersFit = 0; // other pieces that still fit afterwards
    int others = 0;    // other pieces still to place
    int room = 0;
    int holes = 0;
    Mask after = 0;

    bool leavesNothingToPlace() const { return others > 0 && othersFit == 0; }
    // Never the end of the run when avoidable; then lines, the pieces still placeable and the
    // room for the next ones.
    bool BetterThan(const Plan& o) const {
        if (leavesNothingToPlace() != o.leavesNothingToPlace()) return !leavesNothingToPlace();
        if (lines != o.lines) return lines > o.lines;
        if (othersFit != o.othersFit) return othersFit > o.othersFit;
        if (room != o.room) return room > o.room;
        if (holes != o.holes) return holes < o.holes;
        return turns < o.turns;
    }
};

// The best placement of any piece turned from `minTurns` to `maxTurns` quarter turns first.
std::optional<Plan> BestPlan(Mask board, const std::array<Slot, 3>& slots, int minTurns = 0,
                             int maxTurns = 0) {
    std::optional<Plan> best;
    for (int k = 0; k < 3; ++k) {
        if (slots[k].empty) continue;
        Grid m = slots[k].matrix;
        for (int turns = 0; turns <= maxTurns; ++turns, m = Clockwise(m)) {
            if (turns < minTurns) continue;
            Shape s = ShapeOf(m);
            for (int r = 0; r + s.rows <= kSize; ++r)
                for (int c = 0; c + s.cols <= kSize; ++c) {
                    if (!Fits(board, s, r, c)) continue;
                    Plan p;
                    p.slot = k, p.turns = turns, p.row = r + s.firstRow, p.col = c + s.firstCol;
                    p.squares = s.squares;
                    p.after = board;
                    p.lines = PlaceAndClear(p.after, s, r, c);
                    for (int o = 0; o < 3; ++o) {
                        if (o == k || slots[o].empty) continue;
                        ++p.others;
                        p.othersFit += Anchors(p.after, ShapeOf(slots[o].matrix), 1) > 0;
                    }
                    p.room = Room(p.after);
                    p.holes = Holes(p.after);
                    if (!best || p.BetterThan(*best)) best = p;
                }
        }
    }
    return best;
}

// ---- the screens, found through the live objects

template <class Fn>
void ForEachActive(const Engine::GameObject& g, Fn& fn) {
    if (!g.activeInHierarchy()) return;
    fn(g);
    for (const auto& child : g.children()) ForEachActive(*child, fn);
}

// The first active object called `name` inside a shown screen of type T.
template <class T>
Engine::GameObject* ActiveIn(const std::string& name) {
    Engine::GameObject* found = nullptr;
    auto fn = [&](const Engine::GameObject& g) {
        if (!found && g.name() == name && g.GetComponentInParent<T>())
            found = const_cast<Engine::GameObject*>(&g);
    };
    for (Engine::Scene* scene : Engine::Runtime::Current().scenes().LoadedScenes())
        for (const auto& root : scene->roots()) ForEachActive(*root, fn);
    return found;
}

Vector2 Centre(const Engine::GameObject& g) {
    Engine::Vector3 corners[4];
    g.transform().GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

// One session of the bot: the counters and the loop.
class Player {
public:
    Player(AutomationRunner& runner, const Bot& bot) : m_runner(runner), m_bot(bot) {}

    Json Play(int runs);

private:
    enum class Tap { Tapped, Waiting, Missing };

    Json State() { return m_runner.Execute(Json{{"cmd", "state"}}); }
    void Frames(int n) {
        m_runner.StepFrames(n);
        m_runFrames += n;
    }

    // Taps a button once it has come to rest (dialogs pop in first).
    Tap TapWhenSteady(Engine::GameObject* button);
    // Answers whatever screen or dialog wants an answer; false when none does.
    bool Screens(int runs);
    // One move on the board during a run; false when there was nothing to do.
    bool PlayBoard(const Json& state);
    // One move of the first-game guide: its piece onto its cells, or the closing tap.
    bool PlayGuide(const Json& state);
    void Place(const Plan& plan);
    bool UseRenew(const Json& state);
    // With `mustMove` (nothing fits unturned) a turned placement is taken even when it leaves
    // nothing to place: the run then ends by itself instead of waiting for a move.
    bool UseTurn(const Json& state, Mask board, const std::array<Slot, 3>& slots, bool mustMove);
    bool UseRemove(const Json& state, Mask board);
    bool TapHud(const char* name);
    void StartRun() {
        ++m_run;
        m_runPlacements = 0;
        m_runSquares = 0;
        m_runClears.clear();
        m_runFrames = 0;
    }
    int Expected() const {
        int points = 0;
        for (const auto& [p, frame] : m_runClears) points += p;
        return m_runSquares + points;
    }

    AutomationRunner& m_runner;
    const Bot& m_bot;
    int m_run = 0; // runs started
    int m_runPlacements = 0;
    int m_runSquares = 0;
    std::vector<std::pair<int, int>> m_runClears; // line points and the frame they were made in
    int m_runFrames = 0;
    bool m_done = false;
    std::vector<int> m_scores;
    int m_placements = 0, m_lines = 0, m_revives = 0;
    int m_usedRemove = 0, m_usedTurn = 0, m_usedRenew = 0;
    int m_misses = 0; // placements in a row whose piece could not be taken
    Engine::Ref<Engine::GameObject> m_steadyButton;
    Vector2 m_steadyAt;
};

// A whole run, from the play button to the settlement, stays within this much game time.
constexpr int kMaxRunFrames = 60 * 60 * 30;
// Placements in a row whose piece could not be taken before the bot gives up.
constexpr int kMaxMisses = 5;
// The remove item's blast takes the squares away 1 s after the release, in 0.3 s.
constexpr int kBlastFrames = 100;

Player::Tap Player::TapWhenSteady(Engine::GameObject* button) {
    if (!button) return Tap::Missing;
    Vector2 at = Centre(*button);
    if (m_steadyButton.Get() != button || (at - m_steadyAt).magnitude() > 0.5f) {
        m_steadyButton = button;
        m_steadyAt = at;
        Frames(2);
        return Tap::Waiting;
    }
    m_steadyButton.Reset();
    m_runner.Pointer(PointerAction::Down, at);
    m_runner.Pointer(PointerAction::Up, at);
    m_runFrames += 2;
    Frames(6);
    return Tap::Tapped;
}

bool Player::Screens(int runs) {
    // The rescue offer: its item is granted and used at once.
    if (auto* b = ActiveIn<Block::UiUseItemTips>("BtnRevive")) {
        auto* dialog = b->GetComponentInParent<Block::UiUseItemTips>();
        int id = dialog ? dialog->item.ID() : 0;
        bool fresh = dialog && !dialog->answered();
        if (TapWhenSteady(b) == Tap::Tapped && fresh && dialog && dialog->answered()) {
            m_usedRemove += id == 1;
            m_usedTurn += id == 2;
            m_usedRenew += id == 3;
        }
        return true;
    }
    // The item-gift and reward dialogs: close them, take the reward.
    if (TapWhenSteady(ActiveIn<Block::UiReceiveItemTips>("BtnClose")) != Tap::Missing) return true;
    if (TapWhenSteady(ActiveIn<Block::UiReceiveTips>("BtnReceive")) != Tap::Missing) return true;
    if (TapWhenSteady(ActiveIn<Block::UIBackHomeTips>("BtnCancel")) != Tap::Missing) return true;
    if (auto* b = ActiveIn<Block::UiGameReviveTips>("BtnRevive")) {
        if (TapWhenSteady(b) == Tap::Tapped) ++m_revives;
        return true;
    }
    // The settlement ends a run: a new run from here, or back home and play from there.
    Engine::GameObject* again = ActiveIn<Block::UiGameSettle>("BtnRestGame");
    Engine::GameObject* home = ActiveIn<Block::UiGameSettle>("BtnHome");
    if (again || home) {
        Engine::GameObject* button = m_run % 2 == 1 && home ? home : again ? again : home;
        if (m_run >= runs) button = home ? home : again;
        int score = State()["run"].value("score", 0);
        // Every flying number has landed by the time the settlement shows.
        if (m_run > 0 && score != Expected())
            throw AutomationError("run " + std::to_string(m_run) + " ended with the score " +
                                  std::to_string(score) + " but its placements made " +
                                  std::to_string(Expected()));
        if (TapWhenSteady(button) == Tap::Tapped) {
            m_scores.push_back(score);
            if (m_run >= runs)
                m_done = true;
            else if (button == again)
                StartRun();
        }
        return true;
    }
    if (auto* b = ActiveIn<Block::UiGameHome>("BtnPlayGame")) {
        if (m_done) return false;
        if (TapWhenSteady(b) == Tap::Tapped) StartRun();
        return true;
    }
    return false;
}

bool Player::TapHud(const char* name) {
    Engine::GameObject* button = ActiveIn<Block::UiPlaying>(name);
    if (!button) return false;
    m_runner.Pointer(PointerAction::Down, Centre(*button));
    m_runner.Pointer(PointerAction::Up, Centre(*button));
    m_runFrames += 2;
    return true;
}

void Player::Place(const Plan& plan) {
    try {
        DragPiece(m_runner, plan.slot, plan.row, plan.col);
    } catch (const PieceNotTakenError& e) {
        // Something covered the piece for a while; the next look at the screen decides again.
        if (++m_misses > kMaxMisses) throw;
        spdlog::debug("bot: {}", e.what());
        Frames(10);
        return;
    }
    m_misses = 0;
    m_runFrames += 20;
    m_runSquares += plan.squares;
    if (plan.lines > 0) m_runClears.emplace_back(LinePoints(plan.lines), Engine::Time::frameCount());
    Json state = State();
    if (BoardMask(state["board"]) != plan.after)
        throw AutomationError("run " + std::to_string(m_run) + ": slot " + std::to_string(plan.slot) +
                              " dragged to cell [" + std::to_string(plan.row) + "," +
                              std::to_string(plan.col) + "] but the board does not show that placement");
    ++m_placements;
    ++m_runPlacements;
    m_lines += plan.lines;
    if (m_bot.onPlacement) {
        BotPlacement seen;
        seen.run = m_run;
        seen.placement = m_runPlacements;
        seen.lines = plan.lines;
        seen.score = state["run"].value("score", 0);
        seen.squaresPlaced = m_runSquares;
        for (const auto& [points, frame] : m_runClears)
            seen.clears.push_back({points, Engine::Time::frameCount() - frame});
        seen.board = state["board"];
        m_bot.onPlacement(seen);
    }
}

bool Player::UseRenew(const Json& state) {
    int before = Count(state, "items", "renew");
    if (before <= 0 || !TapHud("BtnUseResetItem")) return false;
    Frames(5);
    if (Count(State(), "items", "renew") < before) ++m_usedRenew;
    return true;
}

bool Player::UseRemove(const Json& state, Mask board) {
    int before = Count(state, "items", "remove");
    if (before <= 0 || board == 0) return false;
    Block::OperatingMgr* ops = Block::BoardRoot::Ins ? Block::BoardRoot::Ins->operatingMgr.Get() : nullptr;
    if (!ops || !ops->m_RemovepPeview) return false;
    // The 3 × 3 block of cells that holds the most squares.
    int bestI = 1, bestJ = 1, most = -1;
    for (int i = 1; i < kSize - 1; ++i)
        for (int j = 1; j < kSize - 1; ++j) {
            Mask window = (Mask{7} << ((i - 1) * kSize + j - 1)) | (Mask{7} << (i * kSize + j - 1)) |
                          (Mask{7} << ((i + 1) * kSize + j - 1));
            int n = std::popcount(board & window);
            if (n > most) most = n, bestI = i, bestJ = j;
        }
    if (!TapHud("BtnUseDesItem")) return false;
    Frames(3);
    Block::UIDrag* preview = ops->m_RemovepPeview.Get();
    Block::BlockBG* cell = Block::BlockMgr::BlockBg[bestI][bestJ].Get();
    if (!preview || !preview->isUseDesItem || !cell) return true;
    // The armed preview follows the finger without a lift.
    Engine::Vector3 p = preview->transform().position(), q = cell->transform().position();
    Vector2 from{p.x, p.y}, to{q.x, q.y};
    m_runner.Pointer(PointerAction::Down, from);
    Vector2 start = from + Vector2{0, 40};
    m_runner.Pointer(PointerAction::Move, start);
    for (int k = 1; k <= 4; ++k) m_runner.Pointer(PointerAction::Move, Vector2::Lerp(start, to, k / 4.f));
    m_runner.Pointer(PointerAction::Up, to);
    m_runFrames += 7;
    Frames(kBlastFrames);
    if (Count(State(), "items", "remove") < before) ++m_usedRemove;
    return true;
}

bool Player::UseTurn(const Json& state, Mask board, const std::array<Slot, 3>& slots, bool mustMove) {
    int before = Count(state, "items", "turn");
    if (before <= 0) return false;
    std::optional<Plan> turned = BestPlan(board, slots, 1, 3);
    if (!turned || (turned->leavesNothingToPlace() && !mustMove)) return false;
    Block::OperatingMgr* ops = Block::BoardRoot::Ins ? Block::BoardRoot::Ins->operatingMgr.Get() : nullptr;
    Engine::Ref<Block::UIDrag> pieces[3] = {ops ? ops->m_LeftDrag : nullptr, ops ? ops->m_MidDrag : nullptr,
                                            ops ? ops->m_RightDrag : nullptr};
    Block::UIDrag* piece = pieces[turned->slot].Get();
    if (!piece) return false;
    // Turning mode may be on already (the free-item offer arms its turn): the button would
    // leave it, so the piece is turned as it is.
    if (!Block::GameConfig::isCanRotate || !piece->isUseRotateItem) {
        if (!TapHud("BtnUseRotateItem")) return false;
        Frames(3);
    }
    if (!Block::GameConfig::isCanRotate || !piece->isUseRotateItem) {
        if (Block::GameConfig::isCanRotate) TapHud("BtnUseRotateItem"); // leave turning mode again
        Frames(12);
        return false;
    }
    // Short taps on the piece, each a quarter turn clockwise.
    for (int t = 0; t < turned->turns; ++t) {
        Engine::Vector3 p = piece->transform().position();
        m_runner.Pointer(PointerAction::Down, {p.x, p.y});
        m_runner.Pointer(PointerAction::Up, {p.x, p.y});
        Frames(14);
    }
    // Planned again from the turned shapes; any placement ends turning mode.
    Json now = State();
    std::optional<Plan> plan = BestPlan(BoardMask(now["board"]), Slots(now));
    if (!plan) {
        TapHud("BtnUseRotateItem"); // leave turning mode: the shapes come back, nothing is spent
        Frames(12);
        return false;
    }
    Place(*plan);
    if (Count(State(), "items", "turn") < before) ++m_usedTurn;
    return true;
}

bool Player::PlayGuide(const Json& state) {
    Block::BlockGuide* guide = Block::BlockGuide::I;
    if (!guide) return false;
    const int step = state.value("guideId", Block::BlockGuide::kSteps);
    if (step >= 3) {
        // The closing tip: a tap anywhere on the mask once the tip shows.
        Engine::Image* mask = guide->mask.Get();
        Engine::GameObject* tip = guide->guideTipsUIRoot.Get();
        if (!mask || !tip || !mask->gameObject().activeInHierarchy() || !tip->activeInHierarchy())
            return false;
        return TapWhenSteady(&mask->gameObject()) == Tap::Tapped;
    }
    // The step's piece waits in the middle slot (it comes a second after the step begins).
    const std::array<Slot, 3> slots = Slots(state);
    if (slots[1].empty) return false;
    Mask targets = 0;
    for (Engine::Vector2 cell : guide->GetPos())
        targets |= Bit(static_cast<int>(cell.x), static_cast<int>(cell.y));
    const Mask board = BoardMask(state["board"]);
    const Shape s = ShapeOf(slots[1].matrix);
    for (int r = 0; r + s.rows <= kSize; ++r)
        for (int c = 0; c + s.cols <= kSize; ++c) {
            Mask cells = 0;
            for (int i = 0; i < s.rows; ++i)
                for (int j = 0; j < s.cols; ++j)
                    if (s.bits & Bit(i, j)) cells |= Bit(r + i, c + j);
            if (cells != targets || !Fits(board, s, r, c)) continue;
            Plan plan;
            plan.slot = 1, plan.row = r + s.firstRow, plan.col = c + s.firstCol;
            plan.squares = s.squares;
            plan.after = board;
            plan.lines = PlaceAndClear(plan.after, s, r, c);
            Place(plan);
            return true;
        }
    throw AutomationError("guide step " + std::to_string(step) + ": its piece does not cover its cells");
}

bool Player::PlayBoard(const Json& state) {
    if (!state.contains("run") || !state["run"].value("playing", false)) return false;
    if (!Block::UIRoot::Ins || !Block::UIRoot::Ins->uiPlaying ||
        !Block::UIRoot::Ins->uiPlaying->gameObject().activeInHierarchy())
        return false;
    if (state.value("guideId", Block::BlockGuide::kSteps) < Block::BlockGuide::kSteps)
        return PlayGuide(state);
    const Mask board = BoardMask(state["board"]);
    const std::array<Slot, 3> slots = Slots(state);
    std::optional<Plan> plan = BestPlan(board, slots);
    // An item before a placement that would leave nothing to place, or when nothing fits.
    if (!plan || plan->leavesNothingToPlace()) {
        if (UseTurn(state, board, slots, !plan)) return true;
        if (UseRenew(state)) return true;
        if (UseRemove(state, board)) return true;
    }
    if (!plan) return false;
    Place(*plan);
    return true;
}

Json Player::Play(int runs) {
    Json error = nullptr;
    m_done = runs <= 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        while (!m_done) {
            if (m_runFrames > kMaxRunFrames)
                throw AutomationError("run " + std::to_string(m_run) + " did not end within " +
                                      std::to_string(kMaxRunFrames / 60) + " s");
            if (Screens(runs)) continue;
            if (m_done) break;
            Json state = State();
            if (state.value("scene", "") != "GameMain")
                throw AutomationError("the bot plays in the main scene only");
            if (m_run > 0 && PlayBoard(state)) continue;
            Frames(5);
        }
    } catch (const AutomationError& e) {
        error = e.what();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int best = 0;
    double total = 0;
    for (int s : m_scores) best = std::max(best, s), total += s;
    return Json{{"runs", static_cast<int>(m_scores.size())},
                {"placements", m_placements},
                {"lines", m_lines},
                {"meanScore", m_scores.empty() ? 0.0 : Round2(total / static_cast<double>(m_scores.size()))},
                {"bestScore", best},
                {"itemsUsed", {{"remove", m_usedRemove}, {"turn", m_usedTurn}, {"renew", m_usedRenew}}},
                {"revives", m_revives},
                {"placementsPerSecond", seconds > 0 ? Round2(m_placements / seconds) : 0.0},
                {"error", error}};
}

} // namespace

Json Bot::Play(int runs) {
    Player player(m_runner, *this);
    return player.Play(runs);
}

int RunBot(int runs, AutomationRunner& runner) {
    Bot bot(runner);
    Json summary = bot.Play(runs);
    PrintAnswer(summary.dump(-1, ' ', false, Json::error_handler_t::replace));
    return summary["error"].is_null() ? 0 : 1;
}

} // namespace App

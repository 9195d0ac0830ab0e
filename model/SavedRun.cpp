/*
 * Writes a run as one JSON object and rebuilds it from such a text. Reading goes from the outside
 * in: syntax, format number, board, slots, then counters, and the first check that fails ends it
 * through Refuse with a reason. The run is filled in a local object that is handed out only after
 * the last check, so a caller does not get a half-filled one. ToJson and FromJson share the member
 * names and kFormat, so a change to one side needs the same change on the other.
 */
#include "model/SavedRun.h"

#include "engine/json/LimitedJson.h"
#include "model/BlockConfig.h"
#include "model/GameConfig.h"

#include <algorithm>

namespace Block {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;
// One past the highest colour state: the states index DictIcon, so a stored state has to be below
// its size.
constexpr int kStates = static_cast<int>(GameConfig::DictIcon.size());

Json MatrixJson(const Matrix& m) {
    Json rows = Json::array();
    for (int i = 0; i < m.rows(); ++i) {
        Json row = Json::array();
        for (int j = 0; j < m.cols(); ++j) row.push_back(m.at(i, j));
        rows.push_back(std::move(row));
    }
    return rows;
}

// A whole number within [lo, hi] under `key`, else nothing.
std::optional<int> IntIn(const Json& j, const char* key, int lo, int hi) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    // Compared as long long before narrowing, so that 4294967297 is out of range instead of
    // turning into 1.
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

// Accepts 1 to 5 rows of 1 to 5 cells, each 0 or 1. The first row fixes the width and every other
// row must match it; the sizes are checked before the matrix is allocated.
std::optional<Matrix> ReadMatrix(const Json& j) {
    if (!j.is_array() || j.empty() || j.size() > 5) return std::nullopt;
    const size_t cols = j.front().is_array() ? j.front().size() : 0;
    if (cols == 0 || cols > 5) return std::nullopt;
    Matrix m(static_cast<int>(j.size()), static_cast<int>(cols));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_array() || j[i].size() != cols) return std::nullopt;
        for (size_t k = 0; k < cols; ++k) {
            if (!j[i][k].is_number_integer()) return std::nullopt;
            const auto v = j[i][k].get<long long>();
            if (v != 0 && v != 1) return std::nullopt;
            m.at(static_cast<int>(i), static_cast<int>(k)) = static_cast<int>(v);
        }
    }
    return m;
}

// Compares size and cells, not pointers, since a shape read from text is a new object. Null table
// entries are skipped.
bool IsTableShape(const Matrix& m) {
    const auto& shapes = BlockConfig::Shapes();
    return std::any_of(shapes.begin(), shapes.end(), [&](const MatrixPtr& s) { return s && *s == m; });
}

// Returns the empty result itself, so that a failed check can report and leave in one statement;
// `problem` may be null.
std::optional<SavedRun> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

} // namespace

std::string SavedRun::ToJson() const {
    Json rows = Json::array();
    for (int i = 0; i < Board::Rows; ++i) {
        Json row = Json::array();
        for (int j = 0; j < Board::Cols; ++j) row.push_back(board.State(i, j));
        rows.push_back(std::move(row));
    }
    Json pieces = Json::array();
    // An empty slot is written as null instead of being left out, so the array keeps its length
    // and each piece its position.
    for (const Piece& p : slots)
        pieces.push_back(p.empty ? Json(nullptr)
                                 : Json{{"shape", MatrixJson(p.shape)}, {"state", p.state}, {"dir", p.dir}});
    Json j{{"format", kFormat},
           {"board", std::move(rows)},
           {"slots", std::move(pieces)},
           {"score", score},
           {"level", level},
           {"target", target},
           {"reviveLeft", reviveLeft},
           {"streak", streak},
           {"rBNum", rBNum},
           {"addRBNum", addRBNum},
           {"maxScoreTipShown", maxScoreTipShown}};
    return j.dump();
}

std::optional<SavedRun> SavedRun::FromJson(std::string_view text, std::string* problem) {
    std::string why;
    Json j = Engine::ParseLimitedJson(text, &why);
    if (j.is_discarded()) return Refuse(problem, "not JSON" + (why.empty() ? std::string() : ": " + why));
    // Must come before the calls to value(), which throw on anything but an object.
    if (!j.is_object()) return Refuse(problem, "not a JSON object");
    // A missing format gives nullopt, which is unequal to kFormat and so is refused too.
    if (IntIn(j, "format", kFormat, kFormat) != kFormat) return Refuse(problem, "an unknown format");

    SavedRun run;
    // A missing board reads as null and fails the array test below.
    const Json& rows = j.value("board", Json());
    if (!rows.is_array() || rows.size() != Board::Rows) return Refuse(problem, "the board is not 8 rows");
    for (int i = 0; i < Board::Rows; ++i) {
        const Json& row = rows[static_cast<size_t>(i)];
        if (!row.is_array() || row.size() != Board::Cols)
            return Refuse(problem, "a board row is not 8 cells");
        for (int k = 0; k < Board::Cols; ++k) {
            const Json& cell = row[static_cast<size_t>(k)];
            if (!cell.is_number_integer()) return Refuse(problem, "a board cell is not a colour state");
            const auto v = cell.get<long long>();
            if (v < Board::kEmpty || v >= kStates)
                return Refuse(problem, "a board cell is not a colour state");
            if (v >= 0) run.board.Fill(i, k, static_cast<int>(v));
        }
    }
    // Needs the whole board filled in first, because a column is complete only with its last row.
    if (Board::FullLines(run.board.FilledMask()) != 0) return Refuse(problem, "the board has a full line");

    const Json& pieces = j.value("slots", Json());
    if (!pieces.is_array() || pieces.size() != run.slots.size())
        return Refuse(problem, "the offered pieces are not three");
    for (size_t s = 0; s < run.slots.size(); ++s) {
        const Json& p = pieces[s];
        Piece& piece = run.slots[s];
        // The slot keeps its default, which is an empty piece.
        if (p.is_null()) continue;
        if (!p.is_object()) return Refuse(problem, "an offered piece is not an object");
        auto shape = ReadMatrix(p.value("shape", Json()));
        if (!shape || !IsTableShape(*shape)) return Refuse(problem, "an offered piece has an unknown shape");
        auto state = IntIn(p, "state", 0, kStates - 1);
        auto dir = IntIn(p, "dir", 0, GameConfig::MaxDir);
        if (!state || !dir) return Refuse(problem, "an offered piece has a colour or a turn out of range");
        piece = Piece{false, std::move(*shape), *state, *dir};
    }

    constexpr int kMax = GameConfig::MaxStoredCount;
    auto score = IntIn(j, "score", 0, kMax);
    // The upper limit keeps 100 × level within kMax, so the target comparison below cannot
    // overflow. Level 3, for example, needs a target of exactly 300.
    auto level = IntIn(j, "level", 1, kMax / 100);
    auto target = IntIn(j, "target", 100, kMax);
    auto revive = IntIn(j, "reviveLeft", 0, 1);
    auto streak = IntIn(j, "streak", 0, kMax);
    auto rb = IntIn(j, "rBNum", 0, kMax);
    auto addRb = IntIn(j, "addRBNum", 0, kMax);
    auto tip = j.find("maxScoreTipShown");
    if (!score || !level || !target || !revive || !streak || !rb || !addRb || tip == j.end() ||
        !tip->is_boolean())
        return Refuse(problem, "a run counter is missing or out of range");
    // Every level passed raises the target by 100 from 100 at level 1.
    if (*target != 100 * *level) return Refuse(problem, "the target does not belong to the level");
    run.score = *score;
    run.level = *level;
    run.target = *target;
    run.reviveLeft = *revive;
    run.streak = *streak;
    run.rBNum = *rb;
    run.addRBNum = *addRb;
    run.maxScoreTipShown = tip->get<bool>();
    return run;
}

} // namespace Block

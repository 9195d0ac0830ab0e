// The piece supply on a half-full board: the fit tests alone, and a whole offer of three pieces
// (the weighted draw with its reseed and colours, then the fit test of each offered piece, as
// the board does after every third placement), plus the renew item's offer, which fit-tests
// every table entry first. One iteration of the offer benchmarks is one offer of three pieces,
// so their time column reads as µs per offer. The reseed benchmarks show what one reseed of
// the game's random source costs with either generator.
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/ops/CommonFun.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "model/BlockConfig.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

using Block::CommonFun;

// 64 board cells with 32 of them filled: every row and column holds four, in a diagonal band,
// so no line is full and the free space is split as it is mid-run. The fit tests read nothing
// but the board's filled cells.
class HalfFullBoard {
public:
    HalfFullBoard() {
        spdlog::set_level(spdlog::level::warn);
        Engine::Random::InitState(17);
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->scenes().RegisterScene("Board", [](Engine::Scene&) {});
        m_runtime->scenes().LoadScene("Board");
        Engine::GameObject& board = Engine::GameObject::Create("BlockParent");
        for (int i = 0; i < Block::GameConfig::Row; ++i)
            for (int j = 0; j < Block::GameConfig::Col; ++j) {
                auto& cell = Engine::GameObject::Create("BlockBG", &board).AddComponent<Block::BlockBG>();
                cell.SetArrayPos({static_cast<float>(i), static_cast<float>(j)});
                cell.SetFill((i + j) % 8 < 4);
                Block::BlockMgr::BlockBg[i][j] = &cell;
            }
        m_runtime->Step(1.f / 60.f);
    }

private:
    std::unique_ptr<Engine::Runtime> m_runtime;
};

HalfFullBoard& Board() {
    static HalfFullBoard board;
    return board;
}

// Every element of the turned shape, 1s only: the offsets that the placement test takes.
std::vector<CommonFun::Offset> Offsets(const Block::MatrixPtr& shape, int dir) {
    Block::MatrixPtr m = Block::GameUtlis::SetMtrixDir(shape, dir);
    std::vector<CommonFun::Offset> out;
    for (int i = 0; i < m->rows(); ++i)
        for (int j = 0; j < m->cols(); ++j)
            if (m->at(i, j) == 1) out.push_back({i, j});
    return out;
}

// The fit tests of the sixteen shapes: the rectangle test in all four directions and the
// placement test of the real shape.
void BM_FitTestsOfEveryShape(benchmark::State& state) {
    Board();
    const auto& shapes = Block::BlockConfig::Shapes();
    std::vector<std::vector<CommonFun::Offset>> offsets;
    for (const auto& shape : shapes) offsets.push_back(Offsets(shape, 0));
    for (auto _ : state)
        for (size_t k = 0; k < shapes.size(); ++k) {
            benchmark::DoNotOptimize(CommonFun::GetIsMayPut(shapes[k]));
            benchmark::DoNotOptimize(CommonFun::NoFillBoard(offsets[k]));
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_FitTestsOfEveryShape)->Unit(benchmark::kMicrosecond);

// One offer as the board makes it after the third placement: draw three pieces from the
// level's table, then test where each fits. (No run is playing, so the no-repeat rule is the
// first levels' one; the argument picks the weights.)
void OfferThree(benchmark::State& state, bool isPlace) {
    Board();
    const int level = static_cast<int>(state.range(0));
    const auto table = Block::BlockConfig::GetBlockMap(level);
    for (auto _ : state) {
        std::vector<Block::InsBlockCfg> offers = CommonFun::GetRandomProbArray(table, isPlace);
        for (const auto& offer : offers)
            benchmark::DoNotOptimize(CommonFun::NoFillBoard(Offsets(offer.matrix, offer.dir)));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OfferThreePieces(benchmark::State& state) {
    OfferThree(state, false);
}
BENCHMARK(BM_OfferThreePieces)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

// The renew item's offer: only entries and directions whose rectangle fits take part.
void BM_OfferThreeFittingPieces(benchmark::State& state) {
    OfferThree(state, true);
}
BENCHMARK(BM_OfferThreeFittingPieces)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

// A reseed followed by the draws of one offer (three colours, three pieces, their directions).
template <class Source>
void Reseed(benchmark::State& state) {
    Source source(1);
    std::uint32_t seed = 1;
    for (auto _ : state) {
        source.Seed(seed++);
        for (int k = 0; k < 9; ++k) benchmark::DoNotOptimize(source.Range(0, 100));
    }
}
void BM_ReseedMersenneTwister(benchmark::State& state) {
    Reseed<Engine::RandomSource>(state);
}
BENCHMARK(BM_ReseedMersenneTwister)->Unit(benchmark::kMicrosecond);
void BM_ReseedPcg32(benchmark::State& state) {
    Reseed<Engine::FastRandomSource>(state);
}
BENCHMARK(BM_ReseedPcg32)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

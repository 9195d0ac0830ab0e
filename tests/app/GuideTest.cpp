// The first-game guide from a fresh store, played through the pointer ("dragpiece" and taps):
// its four steps, the refusals, the mask and the hand, and what follows once it is done.
#include "app/AutomationRunner.h"
#include "app/GameSetup.h"
#include "core/board/BoardRoot.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/GameManager.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ConfigManager.h"
#include "model/BlockConfig.h"
#include "model/GameUtlis.h"
#include "screens/UIRoot.h"
#include "screens/UiPlaying.h"
#include "tests/app/WorldHost.h"
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

namespace {

using App::Json;
using AppTest::WorldHost;
using Block::BlockGuide;

// The board of a state answer from 8 rows of 8 characters: '.' empty, a digit a colour.
Json BoardOf(const std::vector<std::string>& rows) {
    Json board = Json::array();
    for (const std::string& row : rows) {
        Json r = Json::array();
        for (char c : row) r.push_back(c == '.' ? -1 : c - '0');
        board.push_back(r);
    }
    return board;
}

const Json kStep0Board =
    BoardOf({"........", "........", "........", "1111.111", "2222.222", "........", "........", "........"});
const Json kStep1Board =
    BoardOf({"...423..", "...423..", "...423..", "...423..", "........", "...423..", "...423..", "...423.."});
const Json kStep2Board =
    BoardOf({"...50...", "...50...", "...50...", "222..222", "111..111", "...50...", "...50...", "...50..."});
const Json kEmptyBoard = BoardOf(std::vector<std::string>(8, "........"));

class Guide : public ::testing::Test {
protected:
    explicit Guide(TestSupport::Store store = TestSupport::Store::Fresh) : world(5, store) {}

    TestSupport::GameWorld world;
    WorldHost host{world};
    App::AutomationRunner runner{host};

    void SetUp() override {
        Engine::Input::Reset();
        App::MakeGameHooks().addAutomation(runner);
        world.Frames(2);
    }

    Json Run(const Json& command) { return runner.Execute(command); }
    Json State() { return Run({{"cmd", "state"}}); }
    Json Drag(int slot, int row, int col) {
        return Run({{"cmd", "dragpiece"}, {"slot", slot}, {"cell", {row, col}}});
    }
    Json Tap(const char* name) { return Run({{"cmd", "tap"}, {"name", name}}); }
    // The home screen's play button, then the second the guide waits before its step.
    void StartRun() {
        ASSERT_EQ(Tap("BtnPlayGame"), Json({{"ok", true}}));
        world.Advance(1.5f);
    }
    BlockGuide& G() { return *BlockGuide::I; }
    bool MaskShown() { return G().mask && G().mask->gameObject().activeInHierarchy(); }
    bool HandShown() { return G().hand && G().hand->gameObject().activeInHierarchy(); }
    Block::UIDrag& Middle() { return *Block::BoardRoot::Ins->operatingMgr->m_MidDrag; }
    Engine::RectTransform& HudLower() { return *Block::UIRoot::Ins->uiPlaying->adjustUIDown; }
    int StoredGuideId() { return Engine::PlayerPrefs::GetInt("GuideId", -1); }

    // One placement step: its pattern and piece are shown, the drop lands on its cells and the
    // points count at once; no new pieces come.
    void PlayStep(int id, const Json& board, const Block::MatrixPtr& shape, int row, int col, int score) {
        SCOPED_TRACE("step " + std::to_string(id));
        Json s = State();
        ASSERT_EQ(s["guideId"], id);
        EXPECT_EQ(s["board"], board);
        EXPECT_TRUE(s["slots"][0]["empty"]);
        EXPECT_TRUE(s["slots"][2]["empty"]);
        ASSERT_FALSE(s["slots"][1]["empty"]);
        ASSERT_TRUE(Middle().m_Block);
        EXPECT_EQ(*Middle().m_Block, *Block::GameUtlis::SetMtrixDir(shape, id == 1 ? 1 : 0));
        EXPECT_TRUE(MaskShown());
        EXPECT_TRUE(HandShown());
        EXPECT_EQ(Middle().can->sortingLayerName(), "PopUp") << "the piece is drawn above the mask";

        ASSERT_EQ(Drag(1, row, col), Json({{"ok", true}}));
        Json after = State();
        EXPECT_EQ(after["run"]["score"], score) << "the line points count at once";
        EXPECT_EQ(after["board"], kEmptyBoard);
        EXPECT_EQ(after["guideId"], id + 1);
        EXPECT_EQ(StoredGuideId(), id + 1);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(after["slots"][k]["empty"]) << "no new offers, slot " << k;
        EXPECT_FALSE(HandShown());
        EXPECT_EQ(Middle().can->sortingLayerName(), "PopUp") << "the end of a drag leaves it there";
        world.Advance(1.2f);
    }
};

class GuideFinished : public Guide {
protected:
    GuideFinished() : Guide(TestSupport::Store::GuideDone) {}
};

} // namespace

TEST_F(Guide, FourStepsThroughThePointerEndAtLevelTwoWithItsTable) {
    EXPECT_EQ(State()["guideId"], 0);
    StartRun();
    PlayStep(0, kStep0Board, Block::BlockConfig::O_Block1(), 3, 4, 2 + 30);
    PlayStep(1, kStep1Board, Block::BlockConfig::O_Block2(), 4, 3, 32 + 3 + 30);
    PlayStep(2, kStep2Board, Block::BlockConfig::O_Block5(), 3, 3, 65 + 4 + 100);

    // The closing tip over the darkened mask, the item buttons lifted above it.
    Json s = State();
    EXPECT_EQ(s["run"]["level"], 2);
    EXPECT_EQ(s["run"]["target"], 200);
    EXPECT_TRUE(MaskShown());
    EXPECT_FLOAT_EQ(G().mask->color().a, 0.7f);
    EXPECT_TRUE(G().guideTipsUIRoot->activeInHierarchy());
    EXPECT_FALSE(HandShown());
    auto* lifted = HudLower().gameObject().GetComponent<Engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->sortingLayerName(), "PopUp");
    EXPECT_EQ(lifted->sortingOrder(), 2);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s["slots"][k]["empty"]);

    // A tap anywhere ends it a second later; the first three pieces come from the level-2 table.
    ASSERT_EQ(Tap("Mask"), Json({{"ok", true}}));
    EXPECT_EQ(State()["guideId"], 3) << "the tap takes effect after a second";
    world.Advance(1.2f);
    s = State();
    EXPECT_EQ(s["guideId"], 4);
    EXPECT_EQ(StoredGuideId(), 4);
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(G().guideTipsUIRoot->activeInHierarchy());
    EXPECT_EQ(HudLower().gameObject().GetComponent<Engine::Canvas>(), nullptr) << "its own canvas is gone";
    EXPECT_EQ(Middle().can->sortingLayerName(), "UI");
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(s["slots"][k]["empty"]) << k;
    const auto level2 = Block::BlockConfig::GetBlockMap(2);
    const auto& inForce = Block::BoardRoot::Ins->operatingMgr->insBlockMap;
    ASSERT_EQ(inForce.size(), level2.size());
    for (size_t i = 0; i < level2.size(); ++i) {
        EXPECT_EQ(inForce[i].blockMatrix, level2[i].blockMatrix);
        EXPECT_EQ(inForce[i].randomIdx, level2[i].randomIdx) << i;
    }
    EXPECT_EQ(s["run"]["score"], 169);
    EXPECT_TRUE(s["run"]["playing"]);
}

TEST_F(Guide, RefusesDropsOffItsCellsAndIgnoresTheMaskUntilTheLastStep) {
    StartRun();
    // Tapping the mask during a placement step does nothing.
    ASSERT_EQ(Tap("Mask"), Json({{"ok", true}}));
    world.Advance(1.5f);
    ASSERT_EQ(State()["guideId"], 0);

    // One square off the board: back to the slot without a word.
    ASSERT_EQ(Drag(1, 7, 4), Json({{"ok", true}}));
    Json s = State();
    EXPECT_TRUE(s["tip"].is_null()) << s["tip"];
    EXPECT_EQ(s["board"], kStep0Board);

    // Free cells, but not the step's: refused with the guide's tip and no points.
    ASSERT_EQ(Drag(1, 2, 4), Json({{"ok", true}}));
    s = State();
    EXPECT_EQ(s["tip"], ConfigManager::Instance().GetKey("guide_tips01"));
    EXPECT_EQ(s["board"], kStep0Board);
    EXPECT_EQ(s["run"]["score"], 0);
    EXPECT_EQ(s["guideId"], 0);
    EXPECT_FALSE(s["slots"][1]["empty"]) << "the piece is back in its slot";
    world.Advance(3.f);

    // The right cells are still taken after that.
    ASSERT_EQ(Drag(1, 3, 4), Json({{"ok", true}}));
    EXPECT_EQ(State()["run"]["score"], 32);
}

TEST_F(Guide, AStepSetUpWhenTheGameClosedIsSetUpAgainOnAnEmptyBoard) {
    StartRun();
    ASSERT_EQ(Drag(1, 3, 4), Json({{"ok", true}}));
    world.Advance(1.2f);
    ASSERT_EQ(State()["board"], kStep1Board);

    // A restart: the store is read again and the main scene is built anew.
    world.ReopenPrefs();
    world.runtime().scenes().LoadScene("GameMain");
    world.Frames(2);
    EXPECT_EQ(State()["guideId"], 1);
    StartRun();
    Json s = State();
    EXPECT_EQ(s["board"], kStep1Board) << "the pattern alone, on an empty board";
    EXPECT_EQ(s["run"]["score"], 0);
    ASSERT_TRUE(Middle().m_Block);
    EXPECT_EQ(Middle().m_Block->ToString(), "1 1 1");
}

TEST_F(GuideFinished, APlayerWhoFinishedItGetsThreePiecesAtOnce) {
    EXPECT_EQ(State()["guideId"], 4);
    ASSERT_EQ(Tap("BtnPlayGame"), Json({{"ok", true}}));
    world.Frames(1);
    Json s = State();
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(s["slots"][k]["empty"]) << k;
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(HandShown());
}

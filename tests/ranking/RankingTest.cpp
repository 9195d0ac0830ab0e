/*
 * Follows the province ranking from the stored list to the board and back. At its start the board
 * reads PlayRankMsg, or draws 34 scores if that is absent or unreadable, then sorts, marks the own
 * province from ProvinceCode and stores the result. AddScore later changes the list, the row's
 * text and the store without a new sort. Tests therefore set both preferences before making a
 * RankWorld. Ranks in the list count from 0, while GetRankNum counts from 1 and gives 0 when the
 * own province is unknown.
 */
#include "tests/ranking/RankWorld.h"
#include "tests/support/GameWorld.h"

#include "core/run/GameManager.h"
#include "engine/skeletal/Armature.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "ranking/SoilBlockItem.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace RankTesting;
using Block::ListStudentInfo;
using Block::StudentInfo;
using Engine::PlayerPrefs;

// Reads the list from the preference, not from the board, to prove it was saved. parse throws on
// text that is not JSON; JSON of the wrong shape fails the expectation.
ListStudentInfo Stored() {
    ListStudentInfo list;
    EXPECT_TRUE(Block::FromJson(nlohmann::json::parse(PlayerPrefs::GetString("PlayRankMsg")), list));
    return list;
}

std::string Headline(const Block::UI_StudentInfo& board) {
    return board.rankNum ? board.rankNum->text() : "";
}

std::string Tip(const char* key) {
    return ConfigManager::Instance().GetKey(key);
}

class Ranking : public ::testing::Test {
protected:
    void SetUp() override { ClearPrefs(); }
    void TearDown() override { ClearPrefs(); }
};

TEST_F(Ranking, FirstStartDrawsDistinctScoresSortsThemAndStoresTheList) {
    RankWorld world;
    const auto& infos = world.board->listStudentInfo.studentInfos;
    ASSERT_EQ(infos.size(), 34u);
    // Sets drop duplicates, so 34 entries in each at the end prove that no score and no province
    // was drawn twice.
    std::set<int> scores, ids;
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_GE(infos[i].score, 999);
        EXPECT_LE(infos[i].score, 1999);
        EXPECT_EQ(infos[i].rankNum, static_cast<int>(i));
        EXPECT_FALSE(infos[i].isMyProvince);
        if (i > 0) {
            EXPECT_GE(infos[i - 1].score, infos[i].score) << i;
        }
        scores.insert(infos[i].score);
        ids.insert(infos[i].id);
        EXPECT_EQ(*Block::ProvinceName(infos[i].id), infos[i].name);
    }
    EXPECT_EQ(scores.size(), 34u);
    EXPECT_EQ(ids.size(), 34u);
    EXPECT_EQ(world.board->listSoilBlockItem.size(), 17u);
    EXPECT_EQ(world.board->GetRankNum(), 0);
    EXPECT_EQ(Headline(*world.board), Tip("rank_num_tips10")) << "no key: the lookup is skipped and says so";
    EXPECT_FALSE(PlayerPrefs::HasKey("ProvinceCode"));

    // Stored indented, with the members in their order, and read back as the same list.
    std::string text = PlayerPrefs::GetString("PlayRankMsg");
    EXPECT_NE(text.find("\n    \"studentInfos\""), std::string::npos);
    auto first = text.find("\"id\""), name = text.find("\"name\""), mine = text.find("\"isMyProvince\"");
    EXPECT_TRUE(first < name && name < mine);
    ListStudentInfo stored = Stored();
    ASSERT_EQ(stored.studentInfos.size(), 34u);
    EXPECT_EQ(stored.studentInfos[5].score, infos[5].score);
}

TEST_F(Ranking, StoredListIsUsedAsItIsAndEqualScoresKeepTheirOrder) {
    ListStudentInfo list;
    // 44 and 31 tie at 1500 and are stored in that order, so a sort that is not stable could swap
    // them. The result is 50 (1700), 44, 31, 11 (1200).
    list.studentInfos = {{11, "北京", 1200, 0, false},
                         {44, "广东", 1500, 1, false},
                         {31, "上海", 1500, 2, false},
                         {50, "重庆", 1700, 3, false}};
    Block::GameUtlis::SaveRankJson(list);
    PlayerPrefs::SetInt("ProvinceCode", 31);
    RankWorld world;
    const auto& infos = world.board->listStudentInfo.studentInfos;
    ASSERT_EQ(infos.size(), 4u);
    std::vector<int> order;
    for (const auto& info : infos) order.push_back(info.id);
    EXPECT_EQ(order, (std::vector<int>{50, 44, 31, 11}));
    EXPECT_EQ(infos[2].score, 1500);
    EXPECT_TRUE(infos[2].isMyProvince);
    EXPECT_EQ(world.board->GetRankNum(), 3);
    EXPECT_EQ(Headline(*world.board), NoxUtils::I18n::Format(Tip("rank_num_tips03"), 3));
    EXPECT_EQ(world.board->listSoilBlockItem.size(), 2u);
    // The mark is written back too: it was false in the list saved above.
    EXPECT_TRUE(Stored().studentInfos[2].isMyProvince);
}

TEST_F(Ranking, AddScoreRaisesTheOwnProvinceWithoutSortingAgain) {
    ListStudentInfo list;
    // Adding 2 takes 44 from 1700 to 1702, past the 1701 of 50, yet it stays at index 1 until the
    // next sort.
    list.studentInfos = {
        {50, "重庆", 1701, 0, false}, {44, "广东", 1700, 1, false}, {11, "北京", 1000, 2, false}};
    Block::GameUtlis::SaveRankJson(list);
    PlayerPrefs::SetInt("ProvinceCode", 44);
    {
        RankWorld world;
        ASSERT_EQ(world.board->GetRankNum(), 2);
        world.board->AddScore(2);
        EXPECT_EQ(world.board->listStudentInfo.studentInfos[1].score, 1702);
        EXPECT_EQ(world.board->GetRankNum(), 2) << "ranks change only at the next start";
        EXPECT_EQ(Stored().studentInfos[1].score, 1702);
        // The row's texts follow the new score.
        auto* row = world.board->listSoilBlockItem[0].Get();
        EXPECT_EQ(row->right_rnumTxt->text(), NoxUtils::I18n::Format(Tip("rank_num_tips09"), 1702));
    }
    // The first world is gone by now, so this one starts from the stored list and its sort puts
    // 1702 first.
    RankWorld restarted;
    EXPECT_EQ(restarted.board->GetRankNum(), 1);
    EXPECT_EQ(restarted.board->listStudentInfo.studentInfos[0].id, 44);
}

TEST_F(Ranking, AScoreWhileTheProvinceIsUnknownAddsToNothing) {
    RankWorld world;
    // A copy, because the board's own list would change along with any score added.
    ListStudentInfo before = world.board->listStudentInfo;
    world.board->AddScore(5);
    for (size_t i = 0; i < before.studentInfos.size(); ++i)
        EXPECT_EQ(world.board->listStudentInfo.studentInfos[i].score, before.studentInfos[i].score);
}

// A stored score below 0 or beyond the highest kept is repaired when read, and a level passed at the
// top keeps the score there instead of wrapping it negative.
TEST_F(Ranking, StoredScoresAreRepairedAndAdditionsStopAtTheTop) {
    const int top = Block::GameConfig::MaxStoredCount;
    ListStudentInfo list;
    // 2147483647 is the largest int, so one more point could not be held. After the repair and the
    // sort 44 leads, 50 follows and 11 is last with 0.
    list.studentInfos = {
        {44, "广东", 2147483647, 0, false}, {11, "北京", -50, 1, false}, {50, "重庆", 1200, 2, false}};
    Block::GameUtlis::SaveRankJson(list);
    PlayerPrefs::SetInt("ProvinceCode", 44);
    RankWorld world;
    const auto& infos = world.board->listStudentInfo.studentInfos;
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].score, top);
    EXPECT_EQ(infos[2].score, 0);
    world.board->AddScore(1);
    // The plain sum would overflow an int, so the limit has to be applied without forming it in
    // one.
    world.board->AddScore(2147483647);
    EXPECT_EQ(infos[0].score, top);
    EXPECT_EQ(Stored().studentInfos[0].score, top);
    EXPECT_EQ(Stored().studentInfos[2].score, 0);
}

TEST_F(Ranking, UnreadableStoredListIsReplacedByAFreshOne) {
    // In turn: not JSON, the list missing, a member missing, an id of the wrong type, and an array
    // at the top.
    const char* broken[] = {
        "{not json",
        R"({"list": []})",
        R"({"studentInfos": [{"id": 11, "name": "北京", "score": 1200, "rankNum": 0}]})",
        R"({"studentInfos": [{"id": "11", "name": "北京", "score": 1200, "rankNum": 0, "isMyProvince": false}]})",
        R"([1, 2, 3])",
    };
    for (const char* text : broken) {
        ClearPrefs();
        PlayerPrefs::SetString("PlayRankMsg", text);
        RankWorld world;
        // A single faulty entry rejects the whole list instead of being skipped; the second check
        // shows that the bad text was overwritten.
        EXPECT_EQ(world.board->listStudentInfo.studentInfos.size(), 34u) << text;
        EXPECT_EQ(Stored().studentInfos.size(), 34u) << text;
    }
}

TEST_F(Ranking, WorkersStartRowByRowLeftThenRight) {
    RankWorld world;
    auto playing = [&](int row, bool left) {
        auto* item = world.board->listSoilBlockItem[row].Get();
        auto& armature = left ? item->leftArmature : item->rightArmature;
        return armature->animation().isPlaying();
    };
    // Row k: left at 0.2 k s, right at 0.4 k + 0.3 s after the board is built.
    world.Step();
    EXPECT_TRUE(playing(0, true));
    EXPECT_FALSE(playing(0, false));
    EXPECT_FALSE(playing(2, true));
    // About 0.36 s: past 0.3 s for the right of row 0, short of 0.2 × 2 = 0.4 s for the left of
    // row 2.
    world.Advance(0.36f);
    EXPECT_TRUE(playing(0, false));
    EXPECT_FALSE(playing(2, true));
    world.Advance(0.08f); // 0.44 s
    EXPECT_TRUE(playing(2, true));
    EXPECT_FALSE(playing(1, false)); // 0.7 s
    // 0.44 + 0.3 = 0.74 s, past 0.4 + 0.3 = 0.7 s for the right of row 1.
    world.Advance(0.3f);
    EXPECT_TRUE(playing(1, false));
    auto* state = world.board->listSoilBlockItem[0]->leftArmature->animation().lastAnimationState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->name(), "newAnimation_1");
    EXPECT_GE(state->duration(), 0.1f - 1e-4f);
    EXPECT_LE(state->duration(), 1.f + 1e-4f);
}

} // namespace

namespace {

TEST(RankingInTheGame, EveryPassedLevelAddsOneToTheOwnProvince) {
    TestSupport::GameWorld world;
    auto* board = Block::UI_StudentInfo::I;
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->listStudentInfo.studentInfos.size(), 34u);
    // The scores are drawn at the start, so the code is taken from the list instead of written
    // out. Index 3 means rank 4, which stays as it is because adding points does not sort.
    const int code = board->listStudentInfo.studentInfos[3].id;
    board->SetMyRanks(code);
    const int before = board->listStudentInfo.studentInfos[3].score;
    auto& game = *Block::GameManager::Instance;
    game.levelConfig.SetGameScore(210); // levels 2 and 3 at once
    game.GamePassCall();
    EXPECT_EQ(board->listStudentInfo.studentInfos[3].score, before + 2);
    // Levels 2 and 3 are already passed, so calling again without new points adds nothing.
    game.GamePassCall(); // no level passed
    EXPECT_EQ(board->listStudentInfo.studentInfos[3].score, before + 2);
    EXPECT_EQ(board->GetRankNum(), 4);
}

} // namespace

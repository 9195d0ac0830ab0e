/*
 * Checks the tile layouts of the mine and how the board's rows draw them. The layout tests read
 * the shared table directly, with no world running. The row tests build a RankWorld, whose first
 * step fills the rows, and then read the resulting widgets. A test that needs its own provinces
 * must save the list before that, because the board reads it as it starts. Each row takes two
 * provinces, left then right.
 */
#include "tests/ranking/RankWorld.h"

#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"
#include "framework/i18n/I18N.h"
#include "model/GameUtlis.h"
#include "ranking/SoilBlockConfig.h"
#include "ranking/SoilBlockItem.h"

#include <gtest/gtest.h>

namespace {

using namespace RankTesting;
using Block::BlockFormData;
using Block::SoilBlockConfig;
using Block::SoilBlockItem;

TEST(MineLayouts, GetCfgSharesTheLayoutsAndRepeatsTheLast) {
    const auto& all = SoilBlockConfig::dataArray();
    ASSERT_EQ(all.size(), 18u);
    auto seventeen = SoilBlockConfig::GetCfg(17);
    ASSERT_EQ(seventeen.size(), 17u);
    // The handles are compared, not the contents, so a copied layout would fail.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(seventeen[i], all[i]) << i;
    auto twenty = SoilBlockConfig::GetCfg(20);
    ASSERT_EQ(twenty.size(), 20u);
    // Layout 17 is the last of the 18, so rows 17, 18 and 19 of a 20-row mine all get it.
    for (int i = 17; i < 20; ++i) EXPECT_EQ(twenty[i], all[17]) << i;
}

TEST(MineLayouts, EveryLayoutKeepsTheBoardsRules) {
    struct Expect {
        size_t leftGems, rightGems;
        int leftLamp, rightLamp;
    };
    // One entry per layout, by index: gems left and right, then the lamp codes, which
    // GetLightSprite turns into lightDown (1), lightRight (2) or lightTop (3).
    const Expect table[18] = {{13, 12, 2, 3}, {10, 10, 2, 3}, {9, 10, 2, 3}, {8, 8, 2, 3}, {8, 8, 2, 3},
                              {8, 8, 2, 3},   {8, 8, 2, 3},   {7, 7, 2, 3},  {5, 6, 2, 3}, {6, 7, 2, 3},
                              {5, 5, 3, 3},   {5, 4, 3, 3},   {5, 4, 3, 3},  {4, 3, 3, 2}, {3, 3, 2, 2},
                              {3, 2, 1, 2},   {1, 0, 1, 2},   {0, 0, 1, 2}};
    const auto& all = SoilBlockConfig::dataArray();
    // Starts above the 65 of layout 0, so the first comparison holds and each later layout is held
    // against the one before it.
    int previousTunnels = 1000;
    for (int k = 0; k < 18; ++k) {
        const BlockFormData& form = *all[k];
        EXPECT_EQ(form.leftGemPos.size(), table[k].leftGems) << k;
        EXPECT_EQ(form.rightGemPos.size(), table[k].rightGems) << k;
        EXPECT_EQ(form.lightData.state[0], table[k].leftLamp) << k;
        EXPECT_EQ(form.lightData.state[1], table[k].rightLamp) << k;
        int tunnels = 0, veins = 0;
        for (int i = 0; i < BlockFormData::kRows; ++i) {
            EXPECT_EQ(form.matrix[i][0], 1) << k << " row " << i;
            for (int code : form.matrix[i]) {
                // GetSprite gives an empty name for a code it does not know, so this catches a
                // tile that has no sprite.
                EXPECT_FALSE(SoilBlockItem::GetSprite(code).empty()) << k << " code " << code;
                // A true comparison adds 1: codes 11 and 12 count as tunnels, those above 100,
                // such as 104 for gem4, as veins.
                tunnels += code == 11 || code == 12;
                veins += code > 100;
            }
        }
        EXPECT_GE(veins, 6) << k;
        EXPECT_LE(veins, 10) << k;
        EXPECT_LE(tunnels, previousTunnels) << k;
        previousTunnels = tunnels;
        if (k == 0) {
            EXPECT_EQ(tunnels, 65);
        }
        if (k == 17) {
            EXPECT_EQ(tunnels, 21);
        }
        // Everything lies within the row.
        auto inside = [](Engine::Vector3 p) { return std::abs(p.x) <= 540 && std::abs(p.y) <= 236.25f; };
        // Positions count from the row's centre, so the limits are half of a 1080 by 472.5 area.
        for (auto p : form.leftGemPos) EXPECT_TRUE(inside(p)) << k;
        for (auto p : form.rightGemPos) EXPECT_TRUE(inside(p)) << k;
        for (int s = 0; s < 2; ++s) {
            // A plate (230 wide) is read whole, never cut by the screen's edge.
            EXPECT_LE(std::abs(form.titlePos[s].x) + 115, 540) << k;
            EXPECT_TRUE(inside(form.titlePos[s])) << k;
            EXPECT_TRUE(inside(form.lightData.lightPos[s])) << k;
        }
    }
    // These neighbours share their tiles and differ in what lies on them: layout 6 has 8 gems a
    // side, layout 7 has 7.
    EXPECT_EQ(all[6]->matrix, all[7]->matrix);
    EXPECT_EQ(all[9]->matrix, all[10]->matrix);
}

TEST(MineLayouts, SpriteNamesAndTheirCodes) {
    for (auto [name, code] : {std::pair{"wall2", 12}, {"stone1", 1}, {"gem4", 104}, {"lightTop", 0}, {"", 0}})
        EXPECT_EQ(SoilBlockItem::GetState(name), code) << name;
    // Each of these codes survives the trip to a name and back. Unknown input gives 0 for a name
    // and an empty string for a code.
    for (int code : {1, 2, 3, 4, 11, 12, 101, 102, 103, 104})
        EXPECT_EQ(SoilBlockItem::GetState(SoilBlockItem::GetSprite(code)), code);
    EXPECT_EQ(SoilBlockItem::GetSprite(5), "");
    EXPECT_EQ(SoilBlockItem::GetLightSprite(1), "lightDown");
    EXPECT_EQ(SoilBlockItem::GetLightSprite(2), "lightRight");
    EXPECT_EQ(SoilBlockItem::GetLightSprite(3), "lightTop");
    EXPECT_EQ(SoilBlockItem::GetLightSprite(0), "");
}

class MineRow : public ::testing::Test {
protected:
    void SetUp() override { ClearPrefs(); }
    void TearDown() override { ClearPrefs(); }

    // Counts each child's own switch, whatever the state of its parents, so hiding the holder does
    // not change the number.
    static size_t Shown(const Engine::RectTransform& holder) {
        size_t n = 0;
        for (const auto& c : holder.gameObject().children()) n += c->activeSelf();
        return n;
    }
};

TEST_F(MineRow, GemPilesGrowAndShrinkWithoutLosingChildren) {
    RankWorld world;
    SoilBlockItem& row = *world.board->listSoilBlockItem[0];
    // Layout 0 drawn into holders of one gem each: 12 and 11 copies are made.
    EXPECT_EQ(row.leftGemParent->childCount(), 13);
    EXPECT_EQ(row.rightGemParent->childCount(), 12);
    EXPECT_EQ(row.leftGemParent->gameObject().children()[12]->transform().localPosition().x, -198);

    // Layout 16 has one gem on the left and none on the right, so 12 of the 13 left gems and all
    // 12 right ones must be switched off.
    Block::SoilBlockData data{
        SoilBlockConfig::dataArray()[16], {11, "北京", 1500, 0, false}, {12, "天津", 1400, 1, false}};
    row.SetData(data);
    EXPECT_EQ(Shown(*row.leftGemParent), 1u);
    EXPECT_EQ(Shown(*row.rightGemParent), 0u);
    EXPECT_EQ(row.rightGemParent->childCount(), 12) << "hidden, not removed";
    EXPECT_EQ(row.imgMatrix[0][0]->sprite()->name, "stone1");
}

TEST_F(MineRow, AnEmptySlotShowsNoPlateMinerOrGemsButStillItsTexts) {
    Block::ListStudentInfo list;
    list.studentInfos = {
        {11, "北京", 1500, 0, false}, {12, "天津", 1400, 1, false}, {13, "河北", 1300, 2, false}};
    Block::GameUtlis::SaveRankJson(list);
    RankWorld world;
    // Three provinces at two a row need two rows, and the right side of the second stays empty.
    ASSERT_EQ(world.board->listSoilBlockItem.size(), 2u);
    SoilBlockItem& last = *world.board->listSoilBlockItem[1];
    EXPECT_TRUE(last.left_rankImg->gameObject().activeSelf());
    EXPECT_TRUE(last.leftWorker->gameObject().activeSelf());
    EXPECT_FALSE(last.right_rankImg->gameObject().activeSelf());
    EXPECT_FALSE(last.rightWorker->gameObject().activeSelf());
    EXPECT_FALSE(last.rightGemParent->gameObject().activeSelf());
    auto& config = ConfigManager::Instance();
    EXPECT_EQ(last.left_rnameTxt->text(), NoxUtils::I18n::Format(config.GetKey("rank_num_tips08"), "Hebei"))
        << "stored in Chinese, shown in the game's language";
    // The empty side gets -99 as its rank and 0 as its score.
    EXPECT_EQ(last.right_rankNumTxt->text(), NoxUtils::I18n::Format(config.GetKey("rank_num_tips07"), -99));
    EXPECT_EQ(last.right_rnumTxt->text(), NoxUtils::I18n::Format(config.GetKey("rank_num_tips09"), 0));
    // The bottom of the mine stays last.
    const auto& rows = world.board->scrollView->content()->gameObject().children();
    EXPECT_EQ(rows.back().get(), world.board->itemDown.Get());
}

// The names were shown in Chinese in both languages.
TEST_F(MineRow, ProvinceNamesShowInTheGamesLanguage) {
    // Saved once for both languages: names are translated as they are shown, so the stored Chinese
    // ones serve either round.
    Block::ListStudentInfo list;
    list.studentInfos = {{15, "内蒙", 1500, 0, false}, {99, "某地", 1400, 1, false}};
    Block::GameUtlis::SaveRankJson(list);
    for (auto [lang, name] : {std::pair{"zh", "内蒙"}, std::pair{"en", "Inner Mongolia"}}) {
        ASSERT_TRUE(NoxUtils::I18n::I18N::OverrideLanguage(lang));
        // The rows write their texts when the board starts, so each language gets its own world,
        // made after the switch.
        RankWorld world;
        ASSERT_EQ(world.board->listSoilBlockItem.size(), 1u);
        SoilBlockItem& row = *world.board->listSoilBlockItem[0];
        auto& config = ConfigManager::Instance();
        EXPECT_EQ(row.left_rnameTxt->text(), NoxUtils::I18n::Format(config.GetKey("rank_num_tips08"), name));
        EXPECT_EQ(row.right_rnameTxt->text(),
                  NoxUtils::I18n::Format(config.GetKey("rank_num_tips08"), "某地"))
            << "a code the table does not know keeps its stored name";
    }
    NoxUtils::I18n::I18N::ClearLanguageOverride();
}

} // namespace

/*
 * Clears the full lines a placement has made and pays for them. EliminateBlock leads: it finds the
 * full lines while the board is still untouched, keeps those through the placed cells, updates the
 * streak removeIndex, frees the cells and then removes the squares with their effects. The order
 * matters, because the light boxes read their colour from squares that the burst loops destroy
 * afterwards. The line points are added at once or wait in pendingPoints until the flying number
 * lands. Light boxes and bursts are borrowed from pools and given back.
 */
#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/effects/EffectsManager.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/CommonFun.h"
#include "core/ops/OperatingMgr.h"
#include "core/run/GameManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/GameConfig.h"
#include "model/GameUtlis.h"
#include "progress/GameData.h"

#include <algorithm>
#include <array>
#include <spdlog/spdlog.h>
#include <string_view>

namespace Block {

namespace {

using NoxUtils::E_AudioType;

// Line points by the number of lines cleared at once, from the scoring table.
int LinePoints(int n) {
    return GameUtlis::AddScore(n);
}

// The clearing sound for m = the larger of the streak and the lines.
std::string_view DestroySound(int m) {
    // A streak of 3 with two lines gives m = 3 and the third sound; values above 6 stay on the
    // sixth.
    static constexpr std::array<std::string_view, 6> kSounds{
        E_AudioType::E_Combo_Destroy1, E_AudioType::E_Combo_Destroy2, E_AudioType::E_Combo_Destroy3,
        E_AudioType::E_Combo_Destroy4, E_AudioType::E_Combo_Destroy5, E_AudioType::E_Combo_Destroy6};
    return kSounds[static_cast<size_t>(std::clamp(m, 1, 6) - 1)];
}

// The word (its sound and its picture share the name) for two or more lines.
std::string_view EncourageWord(int n) {
    if (n == 2) return E_AudioType::E_Good;
    if (n == 3) return E_AudioType::E_Great;
    if (n == 4) return E_AudioType::E_Amazing;
    // Five or more lines end here, but so would 0 or 1, so the caller has to check for at least 2.
    return E_AudioType::E_Unbelievable;
}

void PlayBoardSound(std::string_view name) {
    NoxUtils::AudioManager::Instance().Play(name, 2, false);
}

void AddScore(int points) {
    if (GameManager* gm = GameManager::Instance)
        gm->levelConfig.SetGameScore(gm->levelConfig.GameScore() + points);
}

// Takes the square off a cleared cell; false when the cell was already empty.
bool TakeSquare(const BlockBG& cell) {
    Engine::Vector2 at = cell.GetArrayPos();
    Engine::Ref<BlockUI>& slot = BlockMgr::BlockIcon[static_cast<int>(at.x)][static_cast<int>(at.y)];
    BlockUI* square = slot.Get();
    if (!square) return false;
    Engine::Destroy(square->gameObject());
    // The emptied grid slot makes a second visit return false, which is how a cell shared by a row
    // and a column bursts once. The fill flag is left to the caller.
    slot.Reset();
    return true;
}

} // namespace

std::vector<int> OperatingMgr::SearchEliminateBlock(bool isRow) {
    std::vector<int> full;
    const int lines = isRow ? GameConfig::Row : GameConfig::Col;
    const int length = isRow ? GameConfig::Col : GameConfig::Row;
    for (int a = 0; a < lines; ++a) {
        bool whole = true;
        // BlockIcon decides whether a place is taken, not the cells' fill flags. The loop ends at
        // the first gap.
        for (int b = 0; b < length && whole; ++b)
            whole = (isRow ? BlockMgr::BlockIcon[a][b] : BlockMgr::BlockIcon[b][a]).Get() != nullptr;
        if (whole) full.push_back(a);
    }
    return full;
}

void OperatingMgr::EliminateBlock(std::vector<Engine::Ref<BlockBG>> searchBlockBG, int blockState,
                                  Engine::Vector3 oldPos) {
    // Both searches run before anything is removed: taking out a full row first would open gaps in
    // the columns that cross it.
    const std::vector<int> rows = SearchEliminateBlock(true);
    const std::vector<int> cols = SearchEliminateBlock(false);
    if (rows.empty() && cols.empty()) removeIndex = 0;

    const auto rowLines = CommonFun::GetRowSortDestroy(searchBlockBG, rows);
    const auto colLines = CommonFun::GeColSortDestroy(searchBlockBG, cols);
    const int n = static_cast<int>(rowLines.size() + colLines.size());

    // The streak counts placements, not lines: at 2, clearing two lines gives 3, and a placement
    // that clears none sets it to 0.
    removeIndex = n >= 1 ? removeIndex + 1 : 0;
    GameData::Instance().UpDateTaskValue(1, removeIndex);

    for (const auto* lines : {&rowLines, &colLines})
        for (const auto& line : *lines)
            for (const auto& cell : line)
                if (cell) cell->SetFill(false);

    if (n >= 1) PlayBoardSound(DestroySound(std::max(removeIndex, n)));
    if (n >= 2) CommonFun::OscillateCamera(transform());
    // Must come before the loops below, since SetLightBoxEffect takes its colour from a square
    // still on the line.
    PlayBlockDesLightBoxEffect(rows, cols);

    const int points = LinePoints(n);

    // Position by position across the lines, so the bursts run along them together; a
    // crossing cell goes with its row and bursts once.
    for (int i = 0; i < GameConfig::Col; ++i)
        for (const auto& line : rowLines)
            if (BlockBG* cell = line[static_cast<size_t>(i)].Get(); cell && TakeSquare(*cell))
                PlayBlockDesEffect(*cell, blockState);
    for (int i = 0; i < GameConfig::Row; ++i)
        for (const auto& line : colLines)
            if (BlockBG* cell = line[static_cast<size_t>(i)].Get(); cell && TakeSquare(*cell)) {
                cell->SetFill(false);
                PlayBlockDesEffect(*cell, blockState);
            }

    EffectsManager* fx = EffectsManager::I;
    if (n >= 2) {
        const std::string word(EncourageWord(n));
        PlayBoardSound(word);
        if (fx) fx->PlayEncourageTips(word);
    }

    // In the guide the points count at once, before the level check that follows.
    if (BlockGuide::Running()) {
        AddScore(points);
        return;
    }
    // The line points reach the score when the flying number lands on it.
    if (!fx) {
        spdlog::warn("clearing: no effects service, the {} line points are added at once", points);
        AddScore(points);
        return;
    }
    // Paid only to the run that earned them.
    const int run = GameManager::Instance ? GameManager::Instance->RunSerial() : 0;
    // The points count as pending from here until award moves them to the score.
    if (GameManager::Instance) GameManager::Instance->pendingPoints += points;
    auto award = [points, run] {
        // The serial kept from the clearing is compared with the present one, so once another run
        // has begun both its score and its pendingPoints are left alone.
        if (GameManager::Instance && GameManager::Instance->RunSerial() == run) {
            GameManager::Instance->pendingPoints -= points;
            AddScore(points);
        }
    };
    // It lands beside the score's digits, not on them.
    fx->PlayNumBerTips(static_cast<float>(points), n, oldPos, EffectsManager::ScoreLanding(), award);
}

void OperatingMgr::PlayBlockDesLightBoxEffect(const std::vector<int>& row, const std::vector<int>& col) {
    EffectsManager* fx = EffectsManager::I;
    BhvEasyPool* pool = fx ? fx->lightBoxPool.Get() : nullptr;
    if (!pool) {
        if (!row.empty() || !col.empty()) spdlog::error("clearing: no light-box pool");
        return;
    }
    for (int r : row)
        if (Engine::GameObject* go = pool->Get()) SetLightBoxEffect(true, r, *go);
    for (int c : col)
        if (Engine::GameObject* go = pool->Get()) SetLightBoxEffect(false, c, *go);
}

void OperatingMgr::SetLightBoxEffect(bool isRow, int tempIdx, Engine::GameObject& go) {
    using namespace Engine;
    EffectsManager* fx = EffectsManager::I;
    Ref<BhvEasyPool> pool = fx ? fx->lightBoxPool : Ref<BhvEasyPool>();
    Ref<GameObject> box(&go);
    // Once the box is taken, each way out must hand it back: the two early returns call this
    // directly, the normal path does so through OnComplete. With the pool gone it does nothing.
    auto giveBack = [pool, box] {
        if (pool) pool->Put(box.Get());
    };

    RectTransform& t = go.transform();
    if (m_BlockPlaceParent) t.SetParent(m_BlockPlaceParent.Get(), false);

    // The line is still full: its first square carries the colour the preview showed.
    BlockUI* first = isRow ? BlockMgr::BlockIcon[tempIdx][0].Get() : BlockMgr::BlockIcon[0][tempIdx].Get();
    if (!first) {
        spdlog::warn("clearing: light box for line {} of a line that is not full", tempIdx);
        giveBack();
        return;
    }
    // The clamp keeps s within DictIcon's range. For s = 2 the particles take colorMap[2] and the
    // bar takes the sprite box3.
    const int s = std::clamp(first->m_desState, 0, static_cast<int>(GameConfig::DictIcon.size()) - 1);

    // Along the line's cell centres (the board's cell layout).
    if (isRow) {
        // Set for rows too, because a pooled box may come back from a column still turned by 90
        // degrees.
        t.SetLocalEulerAngles(Vector3::zero());
        t.SetLocalPosition({0, GameConfig::CellPosition(GameConfig::Row, GameConfig::Col, tempIdx, 0).y, 0});
    } else {
        t.SetLocalEulerAngles({0, 0, 90});
        t.SetLocalPosition({GameConfig::CellPosition(GameConfig::Row, GameConfig::Col, 0, tempIdx).x, 0, 0});
    }

    GameObject* bar = go.Find("Box");
    CanvasGroup* barGroup = bar ? bar->GetComponent<CanvasGroup>() : nullptr;
    if (!bar || !barGroup) {
        spdlog::error("clearing: the light box has no 'Box' with a group transparency");
        giveBack();
        return;
    }
    RectTransform& barT = bar->transform();
    // A reused box may still have tweens on it that would work against the new ones, so they are
    // killed before the start values are set.
    Tweens::Manager().Kill(barT);
    Tweens::Manager().Kill(*barGroup);
    barT.SetLocalScale({0, 1, 1});
    if (auto* image = bar->GetComponent<Image>(); image && GameManager::Instance)
        if (auto atlas = GameManager::Instance->GetSpriteAtlas("BlockSpriteAtlas"))
            if (auto sprite = atlas->GetSprite("box" + std::to_string(s + 1)))
                image->SetSprite(std::move(sprite));

    if (GameObject* light = go.Find("LightBox")) {
        light->transform().SetLocalPosition({-115, 0, 0});
        const Color colour = colorMap[static_cast<size_t>(s)];
        if (auto* ps = light->GetComponent<ParticleSystem>()) ps->SetStartColor(colour);
        if (GameObject* glow = light->Find("CenterGlow"))
            if (auto* ps = glow->GetComponent<ParticleSystem>()) ps->SetStartColor(colour);
        // Restarted after the colours are set, so that the new particles are emitted in them.
        for (ParticleSystem* ps : light->GetComponentsInChildren<ParticleSystem>(true)) ps->Restart();
    }

    Ref<CanvasGroup> group(barGroup);
    // Getter and setter hold a Ref, so a tween that outlives the bar reads 0 and writes nothing.
    auto fade = [group](float to, float duration) {
        return Tweens::DOFloat(
            group.Get(), [group] { return group ? group->alpha() : 0.f; },
            [group](float a) {
                if (group) group->SetAlpha(a);
            },
            to, duration);
    };
    barGroup->SetAlpha(0);
    // The fade-in runs from 0 to 0.2 s and the joined stretch from 0 to 0.3 s; the fade-out is
    // appended at 0.3 s and ends at 0.5 s, when the box goes back.
    auto seq = Tweens::Sequence();
    seq.Append(fade(1, 0.2f));
    seq.Join(Tweens::DOScale(barT, Vector3{1, 1, 1}, 0.3f).SetEase(Ease::OutCubic));
    seq.Append(fade(0, 0.2f));
    seq.SetTarget(&go).OnComplete(giveBack);
}

void OperatingMgr::PlayBlockDesEffect(BlockBG& blockBg, int state) {
    EffectsManager* fx = EffectsManager::I;
    if (!fx || !fx->effectPool) return;
    EffectObjectPool::ItemPtr item = fx->effectPool->GetItem();
    Engine::RectTransform* t = item ? item->tran.Get() : nullptr;
    if (!t) return;
    if (m_BlockParentTran) t->SetParent(m_BlockParentTran.Get(), false);
    t->SetPosition(blockBg.transform().position());
    Engine::GameObject& go = t->gameObject();
    go.SetActive(true);
    // A state without a material leaves the pooled item with the one it already has.
    if (state >= 0 && state < static_cast<int>(fx->blockMat.size()))
        for (const char* name : {"block1", "block2"})
            if (Engine::GameObject* part = go.Find(name))
                if (auto* ps = part->GetComponent<Engine::ParticleSystem>())
                    ps->SetMaterial(fx->blockMat[state]);
    for (Engine::ParticleSystem* ps : go.GetComponentsInChildren<Engine::ParticleSystem>(true)) ps->Restart();
    // The timer runs on the effects manager and not on this object, which HideUI switches off. The
    // callback keeps hold of the item until it is recycled.
    fx->StartCoroutine(fx->DelayCallback(
        [item] {
            if (item->recycleCall) item->recycleCall();
        },
        1.f));
}

} // namespace Block

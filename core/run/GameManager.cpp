/*
 * Takes a run from its start to its end on top of static state shared with the rest of the game:
 * the BlockMgr grids, the GameConfig flags and the BoardRoot registry. Awake clears that state and
 * builds the cells, which later runs reuse. PlayGame and ContinueGame both empty the board, start
 * the cell animation and the HUD, open saving and then fill the slots, one with new pieces and the
 * other from a SavedRun. OpenHomeUi closes the run and its save, while OnDestroy only suspends
 * saving. Callbacks that may run later hold a Ref to the manager and test it first.
 */
#include "core/run/GameManager.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BlockUI.h"
#include "core/board/BoardRoot.h"
#include "core/effects/EffectsManager.h"
#include "core/guide/BlockGuide.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "core/run/RunSave.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefsX.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ConfigManager.h"
#include "framework/MyRandom.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "model/ColourMarks.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"
#include "progress/GameData.h"
#include "ranking/UI_StudentInfo.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Block {

// The order matters: BlockMgr is reset before CreateBlockBg stores the new cells in
// BlockMgr::BlockBg, and the config is initialised before the board is built.
void GameManager::Awake() {
    Instance = this;
    RunSave::Suspend(); // until a run starts or continues
    // A scene starts with no run: the board and the run flags hold nothing of an earlier one.
    BlockMgr::Reset();
    GameConfig::ResetRunFlags();
    levelNameList = m_levelNameList;
    Engine::Input::SetMultiTouchEnabled(false);
    ConfigManager::Instance().Init();
    CreateBlockBg();
    // The listener captures a bare this, so the token is kept for OnDestroy to remove it;
    // otherwise a later switch would call into a destroyed manager.
    m_marksToken = ColourMarks::Changed().Add([this](bool) { RefreshSquareSprites(); });
    NoxUtils::AudioManager::Instance().PlayBGM(NoxUtils::E_AudioType::E_BGM2, 1, false, 0.5f);
}

// Empty cells, missing slots and squares already gone give null from Get() and are passed over, so
// this can run at any moment, with or without a run.
void GameManager::RefreshSquareSprites() {
    for (auto& row : BlockMgr::BlockIcon)
        for (auto& square : row)
            if (BlockUI* s = square.Get()) s->RefreshSprite();
    if (OperatingMgr* ops = Ops())
        for (UIDrag* slot : {ops->m_LeftDrag.Get(), ops->m_MidDrag.Get(), ops->m_RightDrag.Get()})
            if (slot)
                for (auto& square : slot->Blocks)
                    if (BlockUI* s = square.Get()) s->RefreshSprite();
}

OperatingMgr* GameManager::Ops() {
    return BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
}

void GameManager::OnDestroy() {
    // Done before the Instance test, because the listener belongs to this object even when another
    // manager has taken over.
    if (m_marksToken) ColourMarks::Changed().Remove(m_marksToken);
    m_marksToken = 0;
    // If a newer manager has already set Instance in its Awake, the static board and flags are its
    // own by now, and clearing them here would wipe its scene.
    if (Instance != this) return;
    Instance = nullptr;
    // Suspend and not Close: the saved run stays in the store and can be continued at the next
    // start.
    RunSave::Suspend();
    BlockMgr::Reset();
    GameConfig::ResetRunFlags();
}

void GameManager::CreateBlockBg() {
    BoardRoot* root = BoardRoot::Ins;
    Engine::GameObject* cellTemplate = root ? root->BlockBG.Get() : nullptr;
    OperatingMgr* ops = root ? root->operatingMgr.Get() : nullptr;
    Engine::RectTransform* board = ops ? ops->m_BlockParentTran.Get() : nullptr;
    if (!cellTemplate || !board) {
        spdlog::error("the board cannot be built: the cell template or the board container is missing");
        return;
    }
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            Engine::GameObject& cell = Engine::Instantiate(*cellTemplate, &board->gameObject());
            cell.SetActive(true);
            cell.SetName(fmt::format("{0}-{1}", i, j));
            cell.transform().SetLocalPosition(
                GameConfig::CellPosition(GameConfig::Row, GameConfig::Col, i, j));
            // Cells start at zero size and stay unseen until M_PlayBlockBgDoAnim grows them at the
            // start of a run.
            cell.transform().SetLocalScale(Engine::Vector3::zero());
            auto* bg = cell.GetComponent<BlockBG>();
            if (!bg) {
                spdlog::error("the cell template has no BlockBG component");
                // Such a cell never enters BlockMgr::BlockBg, so its entry stays null; the loops
                // over that grid test each entry for this reason.
                continue;
            }
            bg->SetArrayPos({static_cast<float>(i), static_cast<float>(j)});
            BlockMgr::BlockBg[i][j] = bg;
        }
}

void GameManager::PlayGame() {
    ++m_runSerial;
    pendingPoints = 0;
    levelConfig = GameLevelConfig(100, 1);
    RunSave::Open(); // a new run replaces any saved one from its first offer on
    // Without the drop animation the board is emptied before this call returns, so everything
    // after it starts from a clear board.
    RestGameBlock(false, nullptr);
    PlayBlockBgDoAnim();
    GameConfig::isCanRotate = false;
    if (OperatingMgr* ops = Ops()) ops->PlayGame();
    if (BoardRoot::Ins && BoardRoot::Ins->screens.startHud) BoardRoot::Ins->screens.startHud();
    NoxUtils::AudioManager::Instance().PlayBGM(NoxUtils::E_AudioType::E_BGM1, 1, false, 0.5f);
    GameConfig::isPlayGame = true;
    // The guide supplies its own pieces while it runs; otherwise three pieces come at once.
    Engine::Ref<GameManager> self(this);
    // StartGuide receives this and may keep it for later, hence the tested Ref instead of this.
    auto deal = [self] {
        if (self) self->RebuildBlock();
    };
    if (BlockGuide::I)
        BlockGuide::I->StartGuide(deal);
    else
        deal();
    Engine::PlayerPrefsX::SetBool("IsFirstGame", true);
}

void GameManager::ContinueGame(const SavedRun& run) {
    ++m_runSerial;
    pendingPoints = 0;
    // The counters are restored before startHud runs, so the HUD opens on the saved level, target
    // and score rather than on those of the last run.
    levelConfig = GameLevelConfig(run.target, run.level);
    levelConfig.gameScore = run.score;
    levelConfig.GameADNum = run.reviveLeft;
    levelConfig.rBNum = run.rBNum;
    levelConfig.addRBNum = run.addRBNum;
    levelConfig.isPopMaxScoreTips = run.maxScoreTipShown;
    // This has to come before the saved squares are laid below, because it destroys every square
    // on the board.
    RestGameBlock(false, nullptr);
    PlayBlockBgDoAnim();
    GameConfig::isCanRotate = false;
    OperatingMgr* ops = Ops();
    if (ops) ops->PlayGame();
    if (BoardRoot::Ins && BoardRoot::Ins->screens.startHud) BoardRoot::Ins->screens.startHud();
    levelConfig.SetGameScore(run.score); // the HUD's bar follows the score it starts from
    NoxUtils::AudioManager::Instance().PlayBGM(NoxUtils::E_AudioType::E_BGM1, 1, false, 0.5f);
    GameConfig::isPlayGame = true;
    RunSave::Open();
    if (!ops) return;
    ops->removeIndex = run.streak;
    // The placed squares, cell by cell in their colours.
    Matrix shape(GameConfig::Row, GameConfig::Col), colours(GameConfig::Row, GameConfig::Col);
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (run.board.Filled(i, j)) {
                // The shape says which cells are filled and the second matrix carries the colour
                // of each, so one call can lay squares of different colours.
                shape.at(i, j) = 1;
                colours.at(i, j) = run.board.State(i, j);
            }
    ops->SetBlockAssignState(shape, colours, 0);
    ops->DragClear();
    // The same left, middle, right order in which RunSave::Take writes the slots; changing one
    // without the other would swap the pieces.
    UIDrag* slots[3] = {ops->m_LeftDrag.Get(), ops->m_MidDrag.Get(), ops->m_RightDrag.Get()};
    for (size_t k = 0; k < run.slots.size(); ++k)
        if (slots[k] && !run.slots[k].empty)
            ops->BuildBlock(*slots[k], MakeMatrix(run.slots[k].shape), run.slots[k].state, run.slots[k].dir);
    // Deals three when nothing was offered, and runs the end-of-run test in every case.
    ops->ReBuildNewBlock(false);
}

// Deals a fresh offer: the streak goes back to 0 and the slots are emptied first, so no piece of
// an earlier offer remains. PlayGame uses it as its first deal.
void GameManager::RebuildBlock() {
    GameConfig::isPlayGame = true;
    if (OperatingMgr* ops = Ops()) {
        ops->removeIndex = 0;
        ops->DragClear();
        ops->ReBuildNewBlock(false);
    }
}

// One call can pass several levels: at level 1 with target 100, a score of 250 moves the target to
// 200 and then 300, which gives level 3 and passed = 2. A score equal to the target passes it. The
// event and the slot update below run even when passed is 0.
void GameManager::GamePassCall() {
    int passed = 0;
    while (levelConfig.gameScore >= levelConfig.GameTargetScore) {
        levelConfig.Level += 1;
        levelConfig.GameTargetScore += 100;
        ++passed;
    }
    if (UI_StudentInfo::I) UI_StudentInfo::I->AddScore(passed);
    EventManager::gamePassEvent().Invoke(levelConfig);
    if (OperatingMgr* ops = Ops()) {
        ops->removeIndex = 0;
        ops->UpDataInsBlock();
    }
}

void GameManager::ResetBoard() {
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockUI* square = BlockMgr::BlockIcon[i][j].Get()) {
                Engine::Destroy(square->gameObject());
                // The reference is dropped together with the square, so the cell reads as empty at
                // once for whoever looks at the grid next.
                BlockMgr::BlockIcon[i][j].Reset();
            }
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockBG* cell = BlockMgr::BlockBg[i][j].Get()) cell->SetFill(false);
}

// With the animation this returns at once, and the board is emptied only when the drop has ended;
// work that needs the empty board belongs in callback2, which runs after the clearing in both
// cases.
void GameManager::RestGameBlock(bool isDropAnim, Action callback2) {
    if (!isDropAnim) {
        ResetBoard();
        if (callback2) callback2();
        return;
    }
    Engine::Ref<GameManager> self(this);
    StartCoroutine(M_PlayBlockDropAnim(
        [self] {
            if (self) self->ResetBoard();
        },
        std::move(callback2)));
}

// Squares fall row by row. The wait is made for empty cells too, so the length depends on the grid
// and not on how full it is: 100 cells would take about 2 seconds. Each square is fetched anew
// after a wait, since it may have gone in the meantime.
Engine::Coroutine GameManager::M_PlayBlockDropAnim(Action callback, Action callback2) {
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            if (BlockUI* square = BlockMgr::BlockIcon[i][j].Get()) {
                Engine::RectTransform& t = square->transform();
                int r = NoxUtils::MyRandom::Range(1500, 1700);
                // The square keeps its column. The depth is random while the time is fixed at 0.5
                // seconds, so neighbours fall at slightly different speeds.
                Engine::Vector3 to{t.localPosition().x, static_cast<float>(-r), 0};
                Engine::Tweens::DOLocalMove(t, to, 0.5f);
            }
            co_await Engine::WaitForSeconds{0.02f};
        }
    if (callback) callback();
    if (callback2) callback2();
}

void GameManager::PlayBlockDropAnim(Action callback, Action callback2) {
    StartCoroutine(M_PlayBlockDropAnim(std::move(callback), std::move(callback2)));
}

void GameManager::PlayBlockBgDoAnim() {
    StartCoroutine(M_PlayBlockBgDoAnim());
}

Engine::Coroutine GameManager::M_PlayBlockBgDoAnim() {
    // All cells are hidden before the first wait; otherwise those left at full size by an earlier
    // run would stay visible until the sweep reached them.
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j)
            if (BlockBG* cell = BlockMgr::BlockBg[i][j].Get())
                cell->transform().SetLocalScale(Engine::Vector3::zero());
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            if (BlockBG* cell = BlockMgr::BlockBg[i][j].Get()) {
                Engine::Tweens::DOScale(cell->transform(), 1.f, 0.2f);
                auto* group = cell->GetComponent<Engine::CanvasGroup>();
                // The group is added at the first run and found again at later ones, so a cell
                // does not collect several.
                if (!group) group = &cell->gameObject().AddComponent<Engine::CanvasGroup>();
                group->SetAlpha(0);
                Engine::Ref<Engine::CanvasGroup> g(group);
                Engine::Tweens::DOFloat(
                    group, [g] { return g ? g->alpha() : 0.f; },
                    [g](float a) {
                        if (g) g->SetAlpha(a);
                    },
                    1.f, 0.2f)
                    .SetEase(Engine::Ease::InBounce);
            }
            // One cell after another, row by row: on a board 10 wide, cell (2, 3) begins about
            // 0.23 seconds after the first.
            co_await Engine::WaitForSeconds{0.01f};
        }
}

void GameManager::OpenHomeUi() {
    // Leaving the board ends the run: its HUD goes, its items are disarmed, and nothing it
    // started (points in flight, a pending blast) reaches the home screen or the next run.
    GameConfig::isPlayGame = false;
    ++m_runSerial;
    pendingPoints = 0;
    RunSave::Close(); // a run left through the home button is not offered again
    // The board's operations and effects are stopped before showHome, so the home screen does not
    // open over a run still going; HideUI follows once it is shown.
    if (OperatingMgr* ops = Ops()) ops->EndRun();
    if (EffectsManager* fx = EffectsManager::I) fx->StopRunEffects();
    if (BoardRoot::Ins && BoardRoot::Ins->screens.showHome) BoardRoot::Ins->screens.showHome();
    if (OperatingMgr* ops = Ops()) ops->HideUI();
    NoxUtils::AudioManager::Instance().PlayBGM(NoxUtils::E_AudioType::E_BGM2, 1, false, 0.5f);
}

std::shared_ptr<Engine::SpriteAtlas> GameManager::GetSpriteAtlas(const std::string& name) {
    auto it = dictSpriteAtlas.find(name);
    if (it != dictSpriteAtlas.end()) return it->second;
    auto atlas = Engine::Resources::LoadAtlas(name);
    dictSpriteAtlas.emplace(name, atlas);
    return atlas;
}

void GameManager::DelayCallback(Action callback, float t) {
    // With this manager as its target, the waiting call can be found and killed through it like
    // its other tweens.
    Engine::Tweens::DelayedCall(t, std::move(callback)).SetTarget(this);
}

// Must use the same 60 as Update. With spendTime at 45 the next change is 15 seconds of game time
// away, converted to real seconds.
double GameManager::NextChangeIn() const {
    return Engine::Time::RealSecondsFor(60 - spendTime);
}

void GameManager::Update() {
    spendTime += Engine::Time::deltaTime();
    int whole = static_cast<int>(spendTime);
    // The remainder of whole divided by 3600. At spendTime 61.4 both whole and s are 61, so one
    // minute is reported and the count starts again from zero.
    int s = whole - whole / 3600 * 3600;
    if (s >= 60) {
        GameData::Instance().UpDateTaskValue(2, s / 60);
        spendTime = 0;
    }
}

} // namespace Block

/*
 * Drives the guide as a small state machine over guideId. StartGuide waits a second and lets
 * TryPlayGuide lay out the current step; UpDataGuideId stores the next step and schedules
 * TryPlayGuide again, until the step passes 3 and the finish event is raised. Placement steps
 * advance only when UpDataGuideId is called from outside, while the closing tip advances through a
 * tap on the mask. The mask, the hand, the middle piece's layer and the HUD's lower area are
 * shared between steps, so each change made for a step has to be undone on the way out.
 */
#include "core/guide/BlockGuide.h"

#include "core/board/BlockBG.h"
#include "core/board/BlockMgr.h"
#include "core/board/BoardRoot.h"
#include "core/ops/OperatingMgr.h"
#include "core/ops/UIDrag.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "model/BlockConfig.h"
#include "model/EventManager.h"
#include "model/GameConfig.h"

#include <spdlog/spdlog.h>

namespace Block {

namespace {

constexpr float kStepDelay = 1.f;
constexpr float kHandTime = 2.f;
constexpr float kArrowRise = 30.f;
constexpr float kArrowTime = 1.f;
constexpr float kTipMaskAlpha = 0.7f;
constexpr int kHudLowerOrder = 2;

// A pattern of 8 rows, each 8 characters from the left: '.' nothing, 'T' a target cell, a
// digit a square of that colour state. Gives the pattern (0, 1 square, 2 target) and the
// colours of its squares.
void ParsePattern(const char* const (&rows)[8], Matrix& pattern, Matrix& colours) {
    pattern = Matrix(GameConfig::Row, GameConfig::Col);
    colours = Matrix(GameConfig::Row, GameConfig::Col);
    for (int i = 0; i < GameConfig::Row; ++i)
        for (int j = 0; j < GameConfig::Col; ++j) {
            const char c = rows[i][j];
            if (c == 'T') {
                // A target cell keeps its colour entry untouched, since only digits carry a
                // colour.
                pattern.at(i, j) = 2;
            } else if (c >= '0' && c <= '9') {
                pattern.at(i, j) = 1;
                colours.at(i, j) = c - '0';
            }
        }
}

// One placement step: the pattern, the piece in the middle slot, its target cells (board
// order) and the cell the hand points at.
struct Step {
    const Matrix* pattern = nullptr;
    const Matrix* colours = nullptr;
    MatrixPtr shape;
    int colour = 0;
    int dir = 0;
    std::vector<Engine::Vector2> targets;
    Engine::Vector2 handCell;
};

// Cells are {row, column}, counted from 0, and must agree with the 'T' marks parsed in the
// constructor: step 0 has its marks in column 4 of rows 3 and 4, hence {3, 4} and {4, 4}. The step
// points into the guide's own matrices and must not outlive it. Outside 0..2 the pattern pointers
// are null and the targets empty.
Step StepOf(const BlockGuide& g, int id) {
    switch (id) {
    case 0:
        return {&g.blockIndex1, &g.blockColorIndex1, BlockConfig::O_Block1(), 0, 0, {{3, 4}, {4, 4}}, {4, 4}};
    case 1:
        return {&g.blockIndex2, &g.blockColorIndex2, BlockConfig::O_Block2(), 1, 1, {{4, 3}, {4, 4}, {4, 5}},
                {4, 4}};
    case 2:
        return {&g.blockIndex3,
                &g.blockColorIndex3,
                BlockConfig::O_Block5(),
                2,
                0,
                {{3, 3}, {3, 4}, {4, 3}, {4, 4}},
                {4, 3}};
    default:
        return {};
    }
}

OperatingMgr* Ops() {
    return BoardRoot::Ins ? BoardRoot::Ins->operatingMgr.Get() : nullptr;
}

UIDrag* MiddlePiece() {
    OperatingMgr* ops = Ops();
    return ops ? ops->m_MidDrag.Get() : nullptr;
}

} // namespace

BlockGuide::BlockGuide() {
    // Filling the targets completes lines: here rows 3 and 4 each have seven squares and one gap.
    // The second pattern completes three columns, the third two rows and two columns at once.
    ParsePattern(
        {"........", "........", "........", "1111T111", "2222T222", "........", "........", "........"},
        blockIndex1, blockColorIndex1);
    ParsePattern(
        {"...423..", "...423..", "...423..", "...423..", "...TTT..", "...423..", "...423..", "...423.."},
        blockIndex2, blockColorIndex2);
    ParsePattern(
        {"...50...", "...50...", "...50...", "222TT222", "111TT111", "...50...", "...50...", "...50..."},
        blockIndex3, blockColorIndex3);
}

void BlockGuide::Awake() {
    I = this;
    guideId = Engine::PlayerPrefs::GetInt(kGuideIdKey, 0);
    // A negative step would count as still in the guide, yet have no layout, leaving the player
    // behind the mask. Values of 4 and above are kept, as they mean finished.
    if (guideId < 0) {
        spdlog::warn("stored {} {} is below 0; the guide starts from its first step", kGuideIdKey, guideId);
        guideId = 0;
    }
    if (Engine::Image* m = mask.Get()) m->gameObject().SetActive(false);
    if (Engine::GameObject* tip = guideTipsUIRoot.Get()) tip->SetActive(false);
    if (Engine::RectTransform* h = hand.Get()) h->gameObject().SetActive(false);
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance)
        ui->AddBtnListener(transform());
    else
        spdlog::error("the guide's mask is not wired: no window manager in the scene");
    for (auto& arrow : tipsObj) {
        Engine::GameObject* a = arrow.Get();
        if (!a) continue;
        Engine::RectTransform& t = a->transform();
        Engine::Vector3 up = t.localPosition() + Engine::Vector3{0, kArrowRise, 0};
        // Each arrow swings endlessly between its template position and 30 units above it, a
        // second each way.
        Engine::Tweens::DOLocalMove(t, up, kArrowTime)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void BlockGuide::OnDestroy() {
    // Another guide may have registered itself since, and its pointer must survive this one's end.
    if (I == this) I = nullptr;
}

void BlockGuide::SetMaskShown(bool shown) {
    if (Engine::Image* m = mask.Get()) m->gameObject().SetActive(shown);
}

// The hand is moved by local position, so world points are converted into its parent's space.
// Without a hand or a parent the point comes back unchanged.
Engine::Vector3 BlockGuide::LocalOf(Engine::Vector3 world) const {
    const Engine::RectTransform* parent = hand ? hand->parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

void BlockGuide::StartGuide(Action call) {
    // The mask goes up before the one-second wait, not after it. In a guided run `call` is not
    // kept or run later.
    SetMaskShown(isGuide());
    if (!isGuide()) {
        if (call) call();
        return;
    }
    Engine::Ref<BlockGuide> self(this);
    StartCoroutine(DelayCallback([self] {
        // The guide may be destroyed during the wait, so the reference is checked before use.
        if (self) self->TryPlayGuide();
    }));
}

Engine::Coroutine BlockGuide::DelayCallback(Action callback) {
    co_await Engine::WaitForSeconds{kStepDelay};
    if (callback) callback();
}

std::vector<Engine::Vector2> BlockGuide::GetPos() const {
    return StepOf(*this, guideId).targets;
}

void BlockGuide::TryPlayGuide() {
    OperatingMgr* ops = Ops();
    UIDrag* mid = MiddlePiece();
    Engine::RectTransform* h = hand.Get();
    if (h) {
        // The previous step's hand motion loops forever and would fight the new one. The hand then
        // returns to the middle piece, the start point of the next loop.
        Engine::Tweens::Manager().Kill(*h);
        if (mid) h->SetLocalPosition(LocalOf(mid->m_OldPos));
    }
    // The range check also guards the pattern pointers below, which are null for other steps.
    if (guideId >= 0 && guideId < 3) {
        const Step step = StepOf(*this, guideId);
        if (ops && mid) {
            ops->DragClear();
            ops->BuildBlock(*mid, step.shape, step.colour, step.dir);
            ops->SetBlockAssignState(*step.pattern, *step.colours, step.colour);
        } else {
            spdlog::error("guide step {}: the board or its middle slot is missing", guideId);
        }
        // The x of a cell is its row and the y its column, not screen axes.
        const int row = static_cast<int>(step.handCell.x), col = static_cast<int>(step.handCell.y);
        if (BlockBG* cell = BlockMgr::BlockBg[row][col].Get(); cell && h) {
            Engine::Vector3 to = LocalOf(cell->transform().position());
            // Restart, unlike Yoyo, jumps back to the piece after each 2 s glide, so the hand
            // shows the drag in one direction only.
            Engine::Tweens::DOLocalMove(*h, to, kHandTime)
                .SetEase(Engine::Ease::OutQuad)
                .SetLoops(-1, Engine::LoopType::Restart);
        }
        // During placements the mask is fully transparent but its object can stay active; only the
        // closing tip darkens the screen.
        if (Engine::Image* m = mask.Get()) m->SetColor({0, 0, 0, 0});
    } else if (guideId == 3) {
        LiftHudLowerArea(true);
        if (Engine::Image* m = mask.Get()) m->SetColor({0, 0, 0, kTipMaskAlpha});
    }
    // Raised on every step, and lowered again only when UpDataGuideId moves past the last one.
    if (mid) mid->UpLayer("PopUp");
    if (Engine::GameObject* tip = guideTipsUIRoot.Get()) tip->SetActive(guideId == 3);
    if (h) h->gameObject().SetActive(guideId < 3);
}

void BlockGuide::LiftHudLowerArea(bool lift) {
    BoardRoot* board = BoardRoot::Ins;
    Engine::RectTransform* area =
        board && board->screens.hudLowerArea ? board->screens.hudLowerArea() : nullptr;
    if (!area) return;
    Engine::GameObject& g = area->gameObject();
    if (lift) {
        auto* canvas = g.GetComponent<Engine::Canvas>();
        if (!canvas) {
            canvas = &g.AddComponent<Engine::Canvas>();
            // Remembers that the canvas was added here, so that putting the area back destroys
            // this one and not a canvas the area already had.
            m_addedHudCanvas = true;
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("PopUp");
        canvas->SetSortingOrder(kHudLowerOrder);
    } else if (m_addedHudCanvas) {
        if (auto* canvas = g.GetComponent<Engine::Canvas>()) Engine::Destroy(canvas);
        m_addedHudCanvas = false;
    }
}

void BlockGuide::UpDataGuideId() {
    if (Engine::RectTransform* h = hand.Get()) h->gameObject().SetActive(false);
    guideId += 1;
    // Stored before the next step is laid out, so a restart during the wait resumes at the new
    // step.
    Engine::PlayerPrefs::SetInt(kGuideIdKey, guideId);
    // Going from 3 to 4 ends the guide: the piece returns to its layer before listeners hear the
    // event. Going from 2 to 3 takes the other branch and shows the tip a second later.
    if (guideId > 3) {
        if (UIDrag* mid = MiddlePiece()) mid->DownLayer();
        EventManager::guidefinishEvent().Invoke();
    } else {
        Engine::Ref<BlockGuide> self(this);
        StartCoroutine(DelayCallback([self] {
            if (!self) return;
            self->TryPlayGuide();
            self->SetMaskShown(self->isGuide());
        }));
    }
    SetMaskShown(isGuide());
}

void BlockGuide::OnBtnClick(Engine::RectTransform& trsTarget) {
    // Taps are told apart by object name, so renaming the mask object would leave the closing tip
    // without an end.
    if (trsTarget.gameObject().name() == "Mask") MaskClickEvent();
}

void BlockGuide::MaskClickEvent() {
    // Only the closing tip ends with a tap, and only its first tap counts.
    if (guideId != 3 || m_finalTapPending) return;
    // Stays set for the one-second wait; a second tap in that time would otherwise advance the
    // guide twice.
    m_finalTapPending = true;
    NoxUtils::AudioManager::Instance().Play(NoxUtils::E_AudioType::E_Click1, 1, false);
    Engine::Ref<BlockGuide> self(this);
    StartCoroutine(DelayCallback([self] {
        if (!self) return;
        self->SetMaskShown(false);
        // The HUD area and the mask are restored before UpDataGuideId, because that call raises
        // the finish event and its listeners should find the normal screen.
        self->LiftHudLowerArea(false);
        if (Engine::GameObject* tip = self->guideTipsUIRoot.Get()) tip->SetActive(false);
        self->m_finalTapPending = false;
        self->UpDataGuideId();
    }));
}

void BlockGuide::OnCloned(const Engine::CloneMap& map) {
    mask.Remap(map);
    hand.Remap(map);
    guideTipsUIRoot.Remap(map);
    for (auto& a : tipsObj) a.Remap(map);
}

} // namespace Block

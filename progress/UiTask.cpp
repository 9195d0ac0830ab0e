/*
 * Feeds GameData's task list to a list view and handles the presses on its rows. InitList
 * registers OmGetItemByIndex as the source of rows; that method binds each row to a task and gives
 * it a callback leading to ReceiveTaskReward. ReceiveTaskReward edits the task in place, redraws,
 * saves the list and raises the red-tip event.
 */
#include "progress/UiTask.h"

#include "engine/core/GameObject.h"
#include "engine/listview/ListView.h"
#include "engine/listview/ListViewItem.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/E_AudioType.h"
#include "framework/ui/UIManager.h"
#include "model/EventManager.h"
#include "progress/GameData.h"
#include "progress/RewardScreens.h"
#include "progress/TaskItem.h"
#include "widgets/UIPopAnimate.h"

#include <spdlog/spdlog.h>

namespace Block {
namespace {

using NoxUtils::AudioManager;
using NoxUtils::E_AudioType;

constexpr int kPressedTask = 4; // advances by presses of its own button

} // namespace

void UiTask::Awake() {
    if (NoxUtils::UIManager* ui = NoxUtils::UIManager::Instance) ui->AddBtnListener(transform());
}

void UiTask::Start() {
    InitList();
}

void UiTask::InitList() {
    Engine::ListView* list = mListView.Get();
    // The list is set up once only; the task count passed below is the one at that moment.
    if (!list || list->listViewInited()) return;
    Engine::Ref<UiTask> self(this);
    list->InitListView(static_cast<int>(GameData::Instance().taskList.size()),
                       [self](Engine::ListView& view, int index) -> Engine::ListViewItem* {
                           return self ? self->OmGetItemByIndex(view, index) : nullptr;
                       });
}

void UiTask::Open() {
    // A window opened past midnight shows the new day's tasks.
    GameData::Instance().CheckNewDay();
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get()) pop->PopStart();
    // On a first opening before Start the list is not set up yet; InitList then supplies the rows,
    // so there is nothing to refresh.
    if (Engine::ListView* list = mListView.Get(); list && list->listViewInited()) list->RefreshAllShownItem();
}

void UiTask::OnBtnClick(Engine::RectTransform& trsTarget) {
    if (trsTarget.gameObject().name() != "BtnClose") return;
    AudioManager::Instance().Play(E_AudioType::E_Click1, 1, false);
    if (NoxUtils::UIPopAnimate* pop = popAnim.Get())
        pop->PopEnd();
    else
        gameObject().SetActive(false);
}

Engine::ListViewItem* UiTask::OmGetItemByIndex(Engine::ListView& loopView, int index) {
    // Taken by reference, so the row is bound to the stored task and not to a copy of it.
    std::vector<TaskData>& tasks = GameData::Instance().taskList;
    // The count itself is one past the last task.
    if (index < 0 || index >= static_cast<int>(tasks.size())) return nullptr;
    Engine::ListViewItem* row = loopView.NewListViewItem(loopView.itemTemplateName());
    if (!row) return nullptr;
    auto* item = row->GetComponent<TaskItem>();
    if (!item) {
        spdlog::error("task list: the row template '{}' has no TaskItem", loopView.itemTemplateName());
        // The row goes back to the list unbound, with neither a task nor a callback.
        return row;
    }
    Engine::Ref<UiTask> self(this);
    // Set on every request, because a recycled row may come back for another index.
    item->callback = [self](TaskData& data, int i) {
        if (self) self->ReceiveTaskReward(data, i);
    };
    item->Init(tasks[index], index);
    return row;
}

void UiTask::ReceiveTaskReward(TaskData& data, int index) {
    GameData& game = GameData::Instance();
    // A taskId outside the target list gets target 0, so a task with a value of 0 or more counts
    // as finished.
    const int target = data.taskId >= 0 && data.taskId < static_cast<int>(game.taskTargetList.size())
                           ? game.taskTargetList[data.taskId]
                           : 0;
    Engine::ListView* list = mListView.Get();
    if (data.taskValue < target) {
        if (data.taskId == kPressedTask) {
            // With target 3 and value 2, this press makes the value 3 and redraws the row; the
            // next press reaches the reward branch.
            data.taskValue += 1;
            if (list) list->RefreshItemByItemIndex(index);
        } else {
            RewardScreens::ShowTipKey("task_not_finish");
        }
    } else if (data.rewardState == 0) {
        // Marks the reward as taken, so a later press finds 1 here and leaves the task as it is.
        data.rewardState = 1;
        RewardScreens::ShowTipKey("receive_succeed");
        if (list) list->RefreshAllShownItem();
    }
    AudioManager::Instance().Play(E_AudioType::E_LvUp1, 1, false);
    // Runs after every press, whichever branch was taken; the event comes last so that it reports
    // the state after the change.
    game.SaveTaskList();
    EventManager::TryRedTipsEvent(Event_Type::TaskRed, game.GetIsTaskReward());
}

void UiTask::OnCloned(const Engine::CloneMap& map) {
    mListView.Remap(map);
    popAnim.Remap(map);
}

} // namespace Block

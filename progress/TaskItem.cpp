/*
 * Turns one task record into a row: the task's id picks the icon, target and description text, and
 * rewardState picks between the button and the label. Init writes what the row shows and binds the
 * button, so it must be run again whenever the task changes.
 */
#include "progress/TaskItem.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/i18n/Format.h"
#include "progress/GameData.h"

#include <string>

namespace Block {

std::shared_ptr<Engine::Sprite> TaskItem::GetSprite(int id) {
    // A task id is its place in this list, so reordering the names would swap the icons.
    static constexpr const char* kIcons[] = {"icon_dl", "icon_chuizi", "icon_maozhong", "icon_fk",
                                             "icon_dianshihaixuan"};
    if (id < 0 || id >= static_cast<int>(std::size(kIcons))) return nullptr;
    auto atlas = Engine::Resources::LoadAtlas("TaskSpriteAtlas");
    return atlas ? atlas->GetSprite(kIcons[id]) : nullptr;
}

void TaskItem::Init(TaskData& info, int index) {
    const GameData& data = GameData::Instance();
    // An unknown id gets target 0, which the bar must test for before it divides; value 3 of 5
    // fills 0.6.
    const int target = info.taskId >= 0 && info.taskId < static_cast<int>(data.taskTargetList.size())
                           ? data.taskTargetList[info.taskId]
                           : 0;
    if (Engine::Image* icon = taskIcon.Get()) icon->SetSprite(GetSprite(info.taskId));
    if (Engine::Image* bar = taskSlider.Get())
        bar->SetFillAmount(target > 0 ? static_cast<float>(info.taskValue) / static_cast<float>(target)
                                      : 0.f);
    if (Engine::Text* t = taskValueTxt.Get())
        t->SetText(NoxUtils::I18n::Format("{0}/{1}", info.taskValue, target));
    if (Engine::Text* t = RBNumTxt.Get()) t->SetText("+100");
    // State 0 shows the button, 1 the label; with any other state both are hidden.
    if (Engine::Text* t = taskAlreadyTxt.Get()) t->gameObject().SetActive(info.rewardState == 1);
    if (Engine::Button* b = btnReceive.Get()) b->gameObject().SetActive(info.rewardState == 0);

    const std::string format = ConfigManager::Instance().GetKey("task_des" + std::to_string(info.taskId));
    // Task 4 puts its progress into the text, the others only their target.
    std::string description = info.taskId == 4
                                  ? NoxUtils::I18n::Format(format, " (" + std::to_string(info.taskValue) +
                                                                       "/" + std::to_string(target) + ")")
                                  : NoxUtils::I18n::Format(format, target);
    if (Engine::Text* t = taskDesTxt.Get()) t->SetText(description);

    if (Engine::Button* b = btnReceive.Get()) {
        // Init may run again on the same row; without Clear one press would also run the actions
        // of earlier fillings.
        b->onClick().Clear();
        Engine::Ref<TaskItem> self(this);
        // The press finds the task again: the row may outlive the list it was filled from.
        const int id = info.taskId;
        b->onClick().Add([self, id, index] {
            if (!self || !self->callback) return;
            std::vector<TaskData>& tasks = GameData::Instance().taskList;
            // Here the id serves as the index in taskList, and callback is read at the press, so
            // it can be set after Init.
            if (id >= 0 && id < static_cast<int>(tasks.size())) self->callback(tasks[id], index);
        });
    }
}

void TaskItem::OnCloned(const Engine::CloneMap& map) {
    taskDesTxt.Remap(map);
    taskValueTxt.Remap(map);
    taskAlreadyTxt.Remap(map);
    RBNumTxt.Remap(map);
    taskIcon.Remap(map);
    taskSlider.Remap(map);
    btnReceive.Remap(map);
}

} // namespace Block

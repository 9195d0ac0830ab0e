#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "framework/ui/IUIMessageTarget.h"

namespace Engine {
class ListView;
class ListViewItem;
} // namespace Engine

namespace NoxUtils {
class UIPopAnimate;
} // namespace NoxUtils

namespace Block {

class TaskData;

// The daily task window: the five tasks on a recycling list, rewards taken from their rows. It
// is the one place that writes the task list to the store.
class UiTask : public Engine::Behaviour, public NoxUtils::IUIMessageTarget {
public:
    Engine::Ref<Engine::ListView> mListView;
    Engine::Ref<NoxUtils::UIPopAnimate> popAnim;

    void Open();
    void OnBtnClick(Engine::RectTransform& trsTarget) override;

    // The row of task `index`, or null for an index outside the list.
    Engine::ListViewItem* OmGetItemByIndex(Engine::ListView& loopView, int index);
    // The action of a row's button.
    void ReceiveTaskReward(TaskData& data, int index);

    void Awake() override;
    void Start() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void InitList();
};

} // namespace Block

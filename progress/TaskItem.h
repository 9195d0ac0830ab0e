#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Block {

class TaskData;

// One row of the daily task list: icon, description, progress bar and count, the reward label,
// and the button that takes the reward (or, for task 4, advances it).
class TaskItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> taskDesTxt;
    Engine::Ref<Engine::Text> taskValueTxt;   // progress as value and target
    Engine::Ref<Engine::Text> taskAlreadyTxt; // shown once the reward has been taken
    Engine::Ref<Engine::Text> RBNumTxt;       // the reward label
    Engine::Ref<Engine::Image> taskIcon;
    Engine::Ref<Engine::Image> taskSlider; // filled: the progress
    Engine::Ref<Engine::Button> btnReceive;
    std::function<void(TaskData&, int)> callback; // the action of btnReceive, set by the window

    // Fills the row from `info` and binds the button to callback(info, index).
    void Init(TaskData& info, int index);
    // The icon of task `id` in "TaskSpriteAtlas"; null for an id without one.
    static std::shared_ptr<Engine::Sprite> GetSprite(int id);

    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Block

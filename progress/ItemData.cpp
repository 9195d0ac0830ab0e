#include "progress/ItemData.h"

#include "core/events/EventManager.h"
#include "engine/storage/PlayerPrefs.h"

namespace Block {

void ItemData::SetNum(int value) {
    num = value;
    Engine::PlayerPrefs::SetInt(NumKey(id), num);
    EventManager::itemEvent().Invoke(*this);
}

} // namespace Block

/*
 * Saves the new count before listeners hear of it, even when it is unchanged.
 */
#include "progress/ItemData.h"

#include "engine/storage/PlayerPrefs.h"
#include "model/EventManager.h"

namespace Block {

void ItemData::SetNum(int value) {
    num = value;
    Engine::PlayerPrefs::SetInt(NumKey(id), num);
    EventManager::itemEvent().Invoke(*this);
}

} // namespace Block

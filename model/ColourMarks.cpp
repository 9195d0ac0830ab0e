/*
 * Reads and writes one stored flag and announces each write through a shared event.
 */
#include "model/ColourMarks.h"

#include "engine/storage/PlayerPrefs.h"

namespace Block {

bool ColourMarks::On() {
    return Engine::PlayerPrefs::GetInt(kKey, 0) == 1;
}

void ColourMarks::Set(bool on) {
    // With no stored key On() is already false, so HasKey lets a first Set(false) be written and
    // announced.
    if (On() == on && Engine::PlayerPrefs::HasKey(kKey)) return;
    Engine::PlayerPrefs::SetInt(kKey, on ? 1 : 0);
    Changed().Invoke(on);
}

Engine::Event<bool>& ColourMarks::Changed() {
    static Engine::Event<bool> changed;
    return changed;
}

} // namespace Block

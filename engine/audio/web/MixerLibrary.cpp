// The browser build links SDL_mixer in: its functions are there from the start.
#include "engine/audio/MixerLibrary.h"

namespace Engine {

std::vector<std::string> MixerLibrary::DefaultNames() {
    return {};
}

MixerLibrary::MixerLibrary(const std::vector<std::string>&) : m_ok(true), m_name("SDL_mixer") {
#define PLINTOR_MIXER_LINKED(name) name = &Mix_##name;
    PLINTOR_MIXER_FUNCTIONS(PLINTOR_MIXER_LINKED)
#undef PLINTOR_MIXER_LINKED
}

} // namespace Engine

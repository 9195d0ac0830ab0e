#include "engine/audio/MixerLibrary.h"

namespace Engine {

std::vector<std::string> MixerLibrary::DefaultNames() {
    return SharedLibrary::SdlAddOnNames("SDL2_mixer");
}

MixerLibrary::MixerLibrary(const std::vector<std::string>& names) : m_library(names) {
    if (!m_library.loaded()) {
        m_error = "the mixer library is not there";
        for (const std::string& name : names) m_error += (&name == &names[0] ? " (" : ", ") + name;
        if (!names.empty()) m_error += ")";
        return;
    }
    m_name = m_library.name();
    bool all = true;
#define PLINTOR_MIXER_RESOLVE(name) all = m_library.Resolve(name, "Mix_" #name) && all;
    PLINTOR_MIXER_FUNCTIONS(PLINTOR_MIXER_RESOLVE)
#undef PLINTOR_MIXER_RESOLVE
    if (!all) {
        m_error = "the mixer library " + m_name + " lacks functions the game calls";
        return;
    }
    // Once sound has started it stays possible until the process ends: the decoders' libraries
    // keep allocations of their own (which unloading would strand) and reopening costs a load.
    m_library.KeepLoaded();
    m_ok = true;
}

} // namespace Engine

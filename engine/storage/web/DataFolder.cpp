// The browser build: the data folder is an IndexedDB-backed file system (web/pre.js mounts it and
// reads it back before the game starts); this writes it back to IndexedDB.
#include "engine/storage/DataFolder.h"

#include <emscripten/emscripten.h>

namespace Engine {

void DataFolder::Persist() {
    EM_ASM({
        if (Module.plintorPersist) Module.plintorPersist();
    });
}

} // namespace Engine

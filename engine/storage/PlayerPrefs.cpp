/*
 * Holds the process-wide choice of store: the opened one if there is one, otherwise a memory store
 * whose values survive Open and Close.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

struct Stores {
    std::unique_ptr<PrefStore> opened;
    PrefStore memory; // stands in while no file is open
};

Stores& TheStores() {
    static Stores stores;
    return stores;
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // The old store must flush before the new one reads its file, or reopening the same folder
    // would load stale values.
    Close();
    TheStores().opened = std::make_unique<PrefStore>(dataDir / "prefs.json");
}

void PlayerPrefs::Close() {
    auto& stores = TheStores();
    if (!stores.opened) return;
    stores.opened->FlushIfDirty();
    stores.opened.reset();
}

PrefStore* PlayerPrefs::Current() {
    auto& stores = TheStores();
    // A pointer to the opened store dangles after the next Open or Close.
    return stores.opened ? stores.opened.get() : &stores.memory;
}

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / "plintor";
    }
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::path(".");
    return base / ".local" / "share" / "plintor";
}

} // namespace Engine

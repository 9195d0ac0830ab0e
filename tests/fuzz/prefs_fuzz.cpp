// The preference store's loader: any bytes in prefs.json give a store (or a set-aside file and an empty
// store), never a crash, and what a store lists reads back the same.
#include "engine/storage/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include <spdlog/spdlog.h>

namespace {
namespace fs = std::filesystem;

const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("plintor-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(d);
        std::atexit([] { fs::remove_all(ScratchDir()); });
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The text alone: a usable text lists its scalars, and those list the same once written out.
    Engine::PrefStore::Parsed parsed = Engine::PrefStore::Parse(text);
    if (parsed.problem.empty()) {
        Engine::PrefStore store;
        for (auto& [key, value] : parsed.entries) {
            if (auto* i = std::get_if<int>(&value))
                store.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                store.SetFloat(key, *f);
            else
                store.SetString(key, std::get<std::string>(value));
        }
        const std::string written = store.ToJson().dump();
        Engine::PrefStore::Parsed again = Engine::PrefStore::Parse(written);
        if (!again.problem.empty() || again.entries != store.Entries()) std::abort();
    }

    // The same bytes as the store's file.
    const fs::path file = ScratchDir() / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    {
        Engine::PrefStore store(file);
        if (parsed.problem.empty() != fs::exists(file)) std::abort(); // kept when usable, set aside when not
        if (parsed.problem.empty() && store.Entries().size() > parsed.entries.size()) std::abort();
    }
    for (const auto& entry : fs::directory_iterator(ScratchDir())) fs::remove_all(entry.path());
    return 0;
}

// assetgen OUT_DIR: draws the sprite atlases and synthesises the sounds the game loads,
// into OUT_DIR/atlas and OUT_DIR/audio. The same build always writes the same bytes:
// nothing depends on time, randomness or the order the parallel jobs finish in.
#include <chrono>
#include <filesystem>
#include <future>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "Atlases.h"
#include "Sounds.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("assetgen"));
    if (argc != 2) {
        spdlog::error("usage: assetgen OUT_DIR");
        return 2;
    }
    const fs::path out = argv[1];
    const auto started = std::chrono::steady_clock::now();

    // Start from empty folders, so a sprite or sound that was renamed leaves nothing behind.
    std::error_code ec;
    for (const char* sub : {"atlas", "audio"}) fs::remove_all(out / sub, ec);
    fs::create_directories(out / "atlas", ec);
    if (ec) {
        spdlog::error("assetgen: cannot create {}: {}", (out / "atlas").string(), ec.message());
        return 1;
    }
    if (TTF_Init() != 0) {
        spdlog::error("assetgen: cannot start the font renderer: {}", TTF_GetError());
        return 1;
    }

    // Each job writes its own files.
    std::vector<std::future<bool>> jobs;
    for (const auto& atlas : AssetGen::AllAtlases())
        jobs.push_back(std::async(std::launch::async,
                                  [atlas, &out] { return AssetGen::BuildAtlas(atlas, out / "atlas"); }));
    jobs.push_back(std::async(std::launch::async, [&out] { return AssetGen::BuildSounds(out); }));
    bool ok = true;
    for (auto& job : jobs) ok = job.get() && ok;

    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    if (!ok) return 1;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    spdlog::info("assetgen: wrote {} in {} ms", out.string(), ms);
    return 0;
}

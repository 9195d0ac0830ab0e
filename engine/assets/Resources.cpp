#include "engine/assets/Resources.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AtlasDecoder.h"
#include "engine/assets/PictureLibrary.h"
#include "engine/async/WorkerThread.h"
#include "engine/json/LimitedJson.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::initializer_list<const char*> kTextExts = {".txt", ".csv", ".json", ".bytes"};
constexpr std::initializer_list<const char*> kSettingsExts = {".json"};
constexpr std::initializer_list<const char*> kAudioExts = {".wav", ".ogg"};
constexpr std::initializer_list<const char*> kPictureExts = {".png", ".jpg", ".jpeg"};

// Where the game's data is; the first that has it wins. A folder "assets" beside the binary (a
// copy that runs from where it is unpacked), the installed data folder (PLINTOR_INSTALLED_DATA,
// relative to the binary's folder), else the build tree: the committed assets, what the asset
// generator drew and what the build copied in (the font).
std::vector<fs::path> DefaultRoots() {
    if (char* base = SDL_GetBasePath()) {
        const fs::path binary(base);
        SDL_free(base);
        for (const fs::path& candidate :
             {binary / "assets", (binary / PLINTOR_INSTALLED_DATA).lexically_normal()}) {
            std::error_code ec;
            if (fs::is_directory(candidate / "atlas", ec)) {
                spdlog::info("Reading the game's data from {}", candidate.string());
                return {candidate};
            }
        }
    }
    return {PLINTOR_ASSETS_DIR, PLINTOR_GENERATED_DIR, PLINTOR_SHIPPED_DIR};
}

struct Store {
    // The files are there before the store, so they go after it: the decoding threads that the
    // store waits for as it goes read through them.
    Store() { AssetFiles::Current(); }

    std::mutex mutex;
    std::vector<fs::path> roots = DefaultRoots();
    std::map<std::string, std::shared_ptr<TextAsset>> texts;
    std::map<std::string, std::shared_ptr<SettingsAsset>> settings;
    std::map<std::string, std::shared_ptr<AudioClip>> audio;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    AtlasDecoder decoding; // what PreloadAtlases read and LoadAtlas has not asked for yet

    void Clear() {
        decoding.Clear();
        texts.clear();
        settings.clear();
        audio.clear();
        atlases.clear();
        sprites.clear();
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

bool IsFile(const fs::path& p) {
    return AssetFiles::Current().IsFile(p);
}

fs::path ResolveIn(const std::vector<fs::path>& roots, const std::string& path,
                   std::initializer_list<const char*> exts) {
    if (path.empty()) return {};
    std::vector<fs::path> bases;
    if (fs::path(path).is_absolute())
        bases.emplace_back(path);
    else
        for (const auto& root : roots) bases.push_back(root / path);
    for (const auto& base : bases) {
        // A path that already carries one of the extensions names its file directly.
        for (const char* ext : exts)
            if (base.extension() == ext && IsFile(base)) return base;
        for (const char* ext : exts) {
            fs::path candidate = base;
            candidate += ext;
            if (IsFile(candidate)) return candidate;
        }
    }
    return {};
}

std::string StemName(const std::string& path) {
    return fs::path(path).stem().string();
}

bool ReadFile(const fs::path& file, std::string& out) {
    return AssetFiles::Current().Read(file, out);
}

// Finds a cached asset or loads it with load(file) from the first root that has it.
template <typename T, typename Load>
std::shared_ptr<T> Fetch(std::map<std::string, std::shared_ptr<T>>& cache, const char* kind,
                         const std::string& path, std::initializer_list<const char*> exts, Load load) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    fs::path file = ResolveIn(store.roots, path, exts);
    if (file.empty()) {
        spdlog::warn("Resources: no {} at '{}'", kind, path);
        return nullptr;
    }
    std::shared_ptr<T> asset = load(file);
    if (asset) cache.emplace(path, asset);
    return asset;
}

} // namespace

std::vector<fs::path> Resources::Roots() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.roots;
}

void Resources::SetRoots(std::vector<fs::path> roots) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.roots = std::move(roots);
    store.Clear();
}

void Resources::AddRoot(const fs::path& root) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.roots.push_back(root);
}

void Resources::ResetRoots() {
    SetRoots(DefaultRoots());
}

void Resources::UnloadAll() {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Clear();
}

fs::path Resources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    return ResolveIn(store.roots, path, extensions);
}

bool Resources::Exists(const std::string& path) {
    for (auto exts : {kTextExts, kAudioExts, kPictureExts})
        if (!Resolve(path, exts).empty()) return true;
    return false;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    return Fetch(TheStore().texts, "text", path, kTextExts,
                 [&](const fs::path& file) -> std::shared_ptr<TextAsset> {
                     std::string text;
                     if (!ReadFile(file, text)) {
                         spdlog::warn("Resources: cannot read {}", file.string());
                         return nullptr;
                     }
                     return std::make_shared<TextAsset>(StemName(path), std::move(text));
                 });
}

std::shared_ptr<SettingsAsset> Resources::LoadSettings(const std::string& path) {
    return Fetch(TheStore().settings, "settings", path, kSettingsExts,
                 [&](const fs::path& file) -> std::shared_ptr<SettingsAsset> {
                     std::string text;
                     if (!ReadFile(file, text)) {
                         spdlog::warn("Resources: cannot read {}", file.string());
                         return nullptr;
                     }
                     std::string problem;
                     auto data = ParseLimitedJson(text, &problem);
                     if (data.is_discarded()) {
                         spdlog::warn("Resources: {} is unusable: {}", file.string(), problem);
                         return nullptr;
                     }
                     return std::make_shared<SettingsAsset>(StemName(path), std::move(data));
                 });
}

std::shared_ptr<AudioClip> Resources::LoadAudio(const std::string& path) {
    return Fetch(TheStore().audio, "sound", path, kAudioExts,
                 [&](const fs::path& file) { return AudioClip::Open(StemName(path), file); });
}

std::shared_ptr<SpriteAtlas> Resources::LoadAtlas(const std::string& name) {
    const std::string key = "atlas/" + name;
    auto& store = TheStore();
    {
        std::lock_guard lock(store.mutex);
        if (std::optional<std::shared_ptr<SpriteAtlas>> preloaded = store.decoding.Take(key)) {
            if (*preloaded) store.atlases.emplace(key, *preloaded);
            return *preloaded; // a page that would not decode has been warned about
        }
    }
    return Fetch(store.atlases, "sprite atlas", key, kSettingsExts,
                 [&](const fs::path& file) { return SpriteAtlas::Load(name, file); });
}

void Resources::PreloadAtlases(const std::vector<std::string>& first, RestRead rest) {
    // A few threads decode while the caller goes on (the caller's thread has its own work:
    // starting SDL, building the first scene, which takes what it needs itself).
    constexpr int kMaxDecoders = 3;
    const int decoders = std::min(kMaxDecoders, std::max(WorkerThread::Cores() - 1, 1));
    auto& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto queue = [&](bool firstOnes) {
        for (const fs::path& root : store.roots) {
            for (const fs::path& file : AssetFiles::Current().List(root / "atlas")) {
                if (file.extension() != ".json") continue;
                const std::string name = file.stem().string();
                if ((std::find(first.begin(), first.end(), name) != first.end()) != firstOnes) continue;
                const std::string key = "atlas/" + name;
                // The first root that has it wins.
                if (store.atlases.count(key) > 0 || store.decoding.Holds(key)) continue;
                if (!firstOnes && rest == RestRead::OnThreads)
                    store.decoding.AddUnread(key, name, file);
                else if (std::optional<SpriteAtlas::Source> source = SpriteAtlas::Read(name, file))
                    store.decoding.Add(key, std::move(*source));
            }
        }
    };
    if (!first.empty()) {
        // The first scene's atlases are decoding while the others are still being read.
        std::vector<std::string> keys;
        for (const std::string& name : first) keys.push_back("atlas/" + name);
        store.decoding.Prefer(keys);
        queue(true);
        store.decoding.Start(decoders);
    }
    queue(false);
    store.decoding.Start(decoders);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    return Fetch(TheStore().sprites, "picture", path, kPictureExts,
                 [&](const fs::path& file) -> std::shared_ptr<Sprite> {
                     SDL_Surface* surface = PictureLibrary::Shared().Read(AssetFiles::Current().Open(file));
                     if (!surface) {
                         spdlog::warn("Resources: cannot load picture {}: {}", file.string(), SDL_GetError());
                         return nullptr;
                     }
                     return Sprite::FromSurface(StemName(path), surface);
                 });
}

} // namespace Engine

#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"

namespace Engine {

// Loads resources by the extension-less paths the game uses ("CSVRoot/CSVRoot",
// "audio/se/e_click"), searching the roots in order: the committed assets, what the
// asset generator drew, then roots added at run time. A path that already names a file
// (with its extension) is taken as it is; an absolute path skips the roots. Each
// resource is loaded once and then served from a cache. A missing or malformed resource
// logs one warning and gives null. Main thread only.
class Resources {
public:
    static std::vector<std::filesystem::path> Roots();
    static void SetRoots(std::vector<std::filesystem::path> roots); // also empties the cache
    static void AddRoot(const std::filesystem::path& root);         // searched after the others
    static void ResetRoots(); // back to the committed and generated folders; empties the cache

    // The file a path stands for with one of the given extensions (".txt"), or empty.
    static std::filesystem::path Resolve(const std::string& path,
                                         std::initializer_list<const char*> extensions);
    // Whether a resource of any kind exists under that path.
    static bool Exists(const std::string& path);

    static std::shared_ptr<TextAsset> LoadText(const std::string& path);         // .txt .csv .json .bytes
    static std::shared_ptr<SettingsAsset> LoadSettings(const std::string& path); // .json
    static std::shared_ptr<AudioClip> LoadAudio(const std::string& path);        // .wav .ogg
    static std::shared_ptr<SpriteAtlas> LoadAtlas(const std::string& name);      // "atlas/<name>"
    // When PreloadAtlases reads the atlases that are not among the first ones: before it
    // returns, or on the decoding threads, just before each is decoded (a start that need not
    // wait for the disk before its first frame).
    enum class RestRead { Now, OnThreads };
    // Reads every atlas of the roots that is not cached yet and has a few threads decode them
    // without waiting for them: the pictures decode side by side and beside whatever the caller
    // does next, and LoadAtlas waits only for the atlas it asks for (or decodes it at once when
    // no thread has got to it yet). What was read is what is served, whatever happens to the
    // files afterwards. The atlases named in `first` (the first scene's) are read at once and
    // decode before the others; the others are read as `rest` says. One that a thread could not
    // read is read again when LoadAtlas asks for it.
    static void PreloadAtlases(const std::vector<std::string>& first = {}, RestRead rest = RestRead::Now);
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path); // a lone .png or .jpg

    // Load<TextAsset>("CSVRoot/CSVRoot") and so on: the loader that matches the type.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);

    static void UnloadAll(); // forgets the cache; assets still held elsewhere stay valid
};

template <typename T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    if constexpr (std::is_same_v<T, TextAsset>)
        return LoadText(path);
    else if constexpr (std::is_same_v<T, SettingsAsset>)
        return LoadSettings(path);
    else if constexpr (std::is_same_v<T, AudioClip>)
        return LoadAudio(path);
    else if constexpr (std::is_same_v<T, SpriteAtlas>)
        return LoadAtlas(path);
    else if constexpr (std::is_same_v<T, Sprite>)
        return LoadSprite(path);
    else
        static_assert(sizeof(T) == 0, "Resources cannot load this type");
}

} // namespace Engine

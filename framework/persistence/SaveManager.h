#pragma once
#include "engine/storage/PlayerPrefs.h"
#include "framework/Singleton.h"
#include "framework/persistence/FullTypeName.h"
#include "framework/persistence/TimeStamp.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace NoxUtils {

// Whole objects kept as JSON in the preference store. A type is stored when nlohmann::json can
// write and read it (to_json / from_json, e.g. NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT, so a
// field missing from older data reads as its default). An object saved under the key "slot1" is
// stored under "slot1" + its full type name ("slot1Block.GameData"). A stored text that is not
// JSON of the type is a logged warning and leaves the caller's object as it was.
class SaveManager : public Singleton<SaveManager> {
public:
    template <class T>
    void Save(const std::string& key, const T& data) {
        std::string json = SaveAsJson(data);
        Engine::PlayerPrefs::SetString(StorageKey<T>(key), json);
        LogSave(StorageKey<T>(key), json);
    }
    // Replaces `data` with what is stored, when there is a readable object; true when it did.
    template <class T>
    bool Load(const std::string& key, T& data) {
        std::string storageKey = StorageKey<T>(key);
        std::string text = Engine::PlayerPrefs::GetString(storageKey, "");
        LogLoad(storageKey, text);
        if (text.empty()) return false;
        return LoadFromJson(storageKey, data, text);
    }
    template <class T>
    bool HasSave(const std::string& key) const {
        return !Engine::PlayerPrefs::GetString(StorageKey<T>(key), "").empty();
    }
    template <class T>
    static std::string SaveAsJson(const T& data) {
        return nlohmann::json(data).dump();
    }
    // Replaces `data` when `jsonData` is a JSON object of T; `key` only names it in the warning.
    template <class T>
    static bool LoadFromJson(const std::string& key, T& data, const std::string& jsonData) {
        nlohmann::json json = nlohmann::json::parse(jsonData, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            WarnUnreadable(key, "not a JSON object");
            return false;
        }
        try {
            T loaded = json.get<T>();
            data = std::move(loaded);
            return true;
        } catch (const nlohmann::json::exception& e) {
            WarnUnreadable(key, e.what());
            return false;
        }
    }
    template <class T>
    static std::string StorageKey(const std::string& key) {
        return key + FullTypeName<T>();
    }

    // Both delete every key of the preference store: all of the app's stored data.
    void Init() { DeleteAll(); }
    void DeleteAll() { Engine::PlayerPrefs::DeleteAll(); }

    static std::int64_t GetTimeStamp() { return TimeStamp::Now(); }
    static std::int64_t GetTimeStampOffsetNow(std::int64_t timeStamp) {
        return TimeStamp::GetTimeStampOffsetNow(timeStamp);
    }

private:
    static void LogSave(const std::string& storageKey, const std::string& json);
    static void LogLoad(const std::string& storageKey, const std::string& text);
    static void WarnUnreadable(const std::string& key, const std::string& why);
};

} // namespace NoxUtils

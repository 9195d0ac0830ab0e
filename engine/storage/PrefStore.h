#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// The key-value preference store: ints, floats and strings under string keys, kept in one JSON file.
//
// The file is a single JSON object from key to value, keys in the order they were first set: ints are
// JSON integers, floats are JSON numbers always written with a fraction or an exponent (2.0, 0.5,
// 1e-07), strings are JSON strings. It is replaced atomically on every save (a temporary file beside it,
// flushed to disk, renamed over it), so a crash leaves the old or the new file, never a broken one; the
// temporary file is created exclusively under a fresh name, so nothing planted beside the store can
// redirect a save. Only a regular file of at most MaxFileBytes is read: anything else there (a
// directory, a FIFO, a device, a file that does not parse as such an object) is renamed aside
// ("prefs.json.corrupt-<time>") and the store starts empty. A failed write is logged; the values stay
// in memory and the next save retries. The save after each frame is written by a thread of its own
// (BackgroundSave), so a frame never waits for the disk; every other save waits for that one first,
// so the file always ends with the newest values.
//
// Reading a key as another type than it holds gives the default. Main thread only.
class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;

    // A real store holds a few kilobytes; a file beyond this is not one.
    static constexpr std::size_t MaxFileBytes = 32 * 1024 * 1024;

    // What a file's text holds: its entries in order, the keys of values that are not an int, float
    // or string (skipped), or why the text is unusable as a whole.
    struct Parsed {
        std::vector<std::pair<std::string, Value>> entries;
        std::vector<std::string> ignored;
        std::string problem; // empty when the text is usable
    };
    static Parsed Parse(std::string_view text); // linear in the text; builds no tree

    PrefStore(); // in memory only: Save keeps nothing
    explicit PrefStore(std::filesystem::path file);
    ~PrefStore(); // a save in the background is finished first
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    // The int or float under `key` within [lo, hi]. A stored value outside it is repaired: logged,
    // clamped into the range and stored so. Missing or of another type: `def`, stored as nothing.
    int GetIntInRange(std::string_view key, int lo, int hi, int def = 0);
    float GetFloatInRange(std::string_view key, float lo, float hi, float def = 0);
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0) const;
    void SetFloat(std::string_view key, float value); // NaN and infinities have no JSON form: refused
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes now (after a save in the background has finished); false when the write failed
    // (already logged).
    bool Save();
    // Changed since the last save that succeeded or is being written in the background.
    bool Dirty() const { return m_Dirty; }
    // At quit: waits for a save in the background, then saves when still dirty.
    void FlushIfDirty();
    // The engine loop calls this after each frame: when dirty, the file's text is made now and
    // written on the store's own thread. A write that failed there is logged here at a later call
    // and leaves the store dirty, so the next call tries again.
    void SaveInBackground();

    const std::filesystem::path& File() const { return m_File; } // empty for an in-memory store
    const Value* Find(std::string_view key) const;               // null when missing
    const std::vector<std::pair<std::string, Value>>& Entries() const { return m_Entries; }
    nlohmann::ordered_json ToJson() const; // every key and value, in file order

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void Load();
    std::string Text() const;
    // Logs how a write went and, when it succeeded, makes it last where the platform needs that.
    bool Settle(bool ok, const std::string& error);
    void TakeBackgroundOutcomes(); // of writes the background finished
    void SetAside(const std::string& reason);
    void Put(std::string_view key, Value value);
    void Reindex();

    std::filesystem::path m_File;
    std::vector<std::pair<std::string, Value>> m_Entries;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> m_Index;
    bool m_Dirty = false;
    bool m_WriteFailing = false; // the last save failed; logged once until a save succeeds
    bool m_SaveBlocked = false;  // an unreadable file could not be set aside: never write over it
    std::unique_ptr<class BackgroundSave> m_Background; // made at the first SaveInBackground
};

} // namespace Engine

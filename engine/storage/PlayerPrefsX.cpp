/*
 * Maps bools and int arrays onto the int and string values of the current store. Writes go through
 * PlayerPrefs; reads use Find, which tells a missing key (default, silently) from one of the wrong
 * type (default, with a warning). Both GetIntArray overloads share ReadIntArray and differ only in
 * their fallback.
 */
#include "engine/storage/PlayerPrefsX.h"

#include <climits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/json/LimitedJson.h"
#include "engine/storage/PlayerPrefs.h"

namespace Engine {
namespace {

// Parses the stored text of an int array; false when it is not a JSON array of ints.
bool ParseIntArray(const std::string& text, std::vector<int>& out) {
    auto doc = ParseLimitedJson(text);
    if (!doc.is_array()) return false;
    out.clear();
    out.reserve(doc.size());
    for (const auto& item : doc) {
        // One bad element rejects the whole array; 2.0 is a float here and fails too.
        if (!item.is_number_integer()) return false;
        // Unsigned values are compared as such, because 18446744073709551615 read as int64 would
        // become -1 and pass the range check.
        if (item.is_number_unsigned()
                ? item.get<std::uint64_t>() > INT_MAX
                : item.get<std::int64_t>() < INT_MIN || item.get<std::int64_t>() > INT_MAX)
            return false;
        out.push_back(static_cast<int>(item.get<std::int64_t>()));
    }
    return true;
}

// The stored array, or nullopt (with a warning when the key holds something unreadable).
std::optional<std::vector<int>> ReadIntArray(std::string_view key) {
    const PrefStore::Value* v = PlayerPrefs::Current()->Find(key);
    if (!v) return std::nullopt;
    std::vector<int> values;
    if (const std::string* text = std::get_if<std::string>(v); text && ParseIntArray(*text, values))
        return values;
    spdlog::warn("prefs: \"{}\" does not hold an int array; using the default", key);
    return std::nullopt;
}

} // namespace

void PlayerPrefsX::SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsX::GetBool(std::string_view key, bool def) {
    const PrefStore::Value* v = PlayerPrefs::Current()->Find(key);
    if (!v) return def;
    if (const int* i = std::get_if<int>(v)) return *i != 0;
    spdlog::warn("prefs: \"{}\" does not hold a bool; using the default", key);
    return def;
}

void PlayerPrefsX::SetIntArray(std::string_view key, const std::vector<int>& values) {
    PlayerPrefs::SetString(key, nlohmann::json(values).dump());
}

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key) {
    return ReadIntArray(key).value_or(std::vector<int>{});
}

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    // A stored "[]" is a valid value and comes back empty, not as the default copies.
    if (auto values = ReadIntArray(key)) return *values;
    // A negative size gives an empty array; cast directly to size_t it would become a huge length.
    return std::vector<int>(static_cast<std::size_t>(defaultSize > 0 ? defaultSize : 0), defaultValue);
}

} // namespace Engine

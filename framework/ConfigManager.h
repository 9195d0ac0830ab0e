#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"

// The settings asset "CSVRoot/CSVRoot": the resource paths of the text assets that hold the game's
// CSV tables ({"textAssets": ["i18n/LangWords", ...]}).
struct CSVRoot {
    std::vector<std::string> textAssets;

    // Null (after the loader's warning) when the asset is missing; entries that are not strings
    // are skipped with a warning.
    static std::optional<CSVRoot> Load(const std::string& path = "CSVRoot/CSVRoot");
};

// The shell's configuration: registers the shipped CSV tables and hands out the key-based texts.
class ConfigManager : public NoxUtils::Singleton<ConfigManager> {
public:
    // Sets the CSV separator to ',' and registers every table that CSVRoot lists, in its order, under
    // its asset name (column names resolved, column 0 as row id). A table already registered under
    // that name, by an earlier run for example, stays as it was.
    void Init();

    // The text of `key` in the current language, with the localization service's fallbacks.
    std::string GetKey(std::string_view key);
};

/*
 * Loads the list of CSV assets and registers each one with CsvHelper. Init sets the separator
 * before it creates a table, and GetKey only forwards to the localization service.
 */
#include "framework/ConfigManager.h"

#include <spdlog/spdlog.h>

#include "engine/assets/Resources.h"
#include "framework/csv/CsvHelper.h"
#include "framework/i18n/I18N.h"

std::optional<CSVRoot> CSVRoot::Load(const std::string& path) {
    auto settings = Engine::Resources::LoadSettings(path);
    if (!settings) return std::nullopt;
    CSVRoot root;
    const auto& data = settings->data();
    auto it = data.is_object() ? data.find("textAssets") : data.end();
    // An asset without a usable list still gives an empty root rather than nullopt, so Init simply
    // registers nothing.
    if (!data.is_object() || it == data.end() || !it->is_array()) {
        spdlog::warn("{}: no textAssets list; no CSV table is registered", path);
        return root;
    }
    for (const auto& entry : *it) {
        if (entry.is_string())
            root.textAssets.push_back(entry.get<std::string>());
        else
            spdlog::warn("{}: the textAssets entry {} is not a resource path; skipped", path, entry.dump());
    }
    return root;
}

void ConfigManager::Init() {
    using NoxUtils::EasyCSV::CsvHelper;
    CsvHelper::Init(',');
    const auto root = CSVRoot::Load();
    if (!root) return;
    for (const std::string& path : root->textAssets) {
        auto asset = Engine::Resources::LoadText(path);
        // Tables are keyed by the asset's own name, not its path, so the text is loaded before the
        // duplicate check. Of two paths with the same asset name, the first listed wins.
        if (!asset || CsvHelper::Contains(asset->name())) continue;
        CsvHelper::Create(asset->name(), asset->text(), true, true);
    }
}

std::string ConfigManager::GetKey(std::string_view key) {
    return NoxUtils::I18n::I18N::Instance().GetValue(key);
}

/*
 * Writes the log messages for the save and load templates, keeping the logging library out of
 * their header. The full JSON text is logged, so stored data also appears there.
 */
#include "framework/persistence/SaveManager.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

void SaveManager::LogSave(const std::string& storageKey, const std::string& json) {
    spdlog::info("SAVE JSON:{}:{}", storageKey, json);
}

void SaveManager::LogLoad(const std::string& storageKey, const std::string& text) {
    spdlog::info("LOAD JSON:{}:{}", storageKey, text);
}

void SaveManager::WarnUnreadable(const std::string& key, const std::string& why) {
    spdlog::warn("{}: the stored value cannot be read ({}); the object keeps its values", key, why);
}

} // namespace NoxUtils

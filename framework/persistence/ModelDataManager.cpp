/*
 * Holds the one model map and the log messages used by the registry's templates.
 */
#include "framework/persistence/ModelDataManager.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

ModelDataManager::Models& ModelDataManager::uiModels() {
    // Built on the first call, so it is ready however early a model is registered; callers get the
    // map itself, not a copy.
    static Models models;
    return models;
}

void ModelDataManager::WarnTaken(const std::string& key) {
    spdlog::warn("Model 已存在:{}", key);
}

void ModelDataManager::LogAutoAdded(const std::string& key) {
    spdlog::info("自动加入 Model{}", key);
}

void ModelDataManager::LogWrongType(const std::string& key) {
    spdlog::error("GetModel: the model under {} is of another type; none is given", key);
}

void ModelDataManager::LogRemoved(const std::string& key) {
    spdlog::info("移除 Model:{}", key);
}

} // namespace NoxUtils

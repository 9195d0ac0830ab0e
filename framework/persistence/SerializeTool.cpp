/*
 * Supplies the field check and failure warning behind CopyObjectFields.
 */
#include "framework/persistence/SerializeTool.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

bool SerializeTool::SameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // Integers and floats have different JSON types, yet 3 may replace 1.5.
    if (a.is_number() && b.is_number()) return true;
    return a.type() == b.type() || b.is_null();
}

void SerializeTool::LogCopyFailed(const std::string& why) {
    spdlog::warn("CopyObjectFields: the fields do not fit ({}); the object keeps its values", why);
}

} // namespace NoxUtils

/*
 * Keeps the logging calls out of the header, so its templates need no spdlog include.
 */
#include "framework/math/ArrayTool.h"

#include <spdlog/spdlog.h>

namespace NoxUtils {

void ArrayTool::LogInvalidDegrees() {
    spdlog::error("Invalid input; degrees must be a multiple of 90");
}

void ArrayTool::LogText(const std::string& text) {
    spdlog::info("{}", text);
}

} // namespace NoxUtils

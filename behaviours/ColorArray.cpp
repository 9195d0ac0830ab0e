/*
 * Writes the colours out as the source text of a C# array, one constructor call per line in r, g,
 * b, a order, and copies it to the clipboard.
 */
#include "behaviours/ColorArray.h"

#include <spdlog/spdlog.h>

#include "engine/math/Mathf.h"
#include "engine/platform/Application.h"

namespace NoxUtils {

std::string ColorArray::GenerateColorCode() const {
    std::string code = "public static Color[] TeamColors = new Color[] {\n";
    for (const Engine::Color& c : colors)
        code += "new Color(" + Engine::ToText(c.r) + "," + Engine::ToText(c.g) + "," + Engine::ToText(c.b) +
                "," + Engine::ToText(c.a) + "),\n";
    code += "};\n";
    Engine::Clipboard::Set(code);
    spdlog::info("复制代码成功");
    return code;
}

} // namespace NoxUtils

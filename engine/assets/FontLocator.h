#pragma once
#include <string>

namespace Engine {

// Finds the CJK font the texts are drawn with. In order: the override (a setting or
// the command line), the PLINTOR_FONT environment variable, then the font that ships with
// the game among its assets ("fonts/wqy-microhei.ttc", copied there at build time).
// Candidates that name no readable file are skipped with a warning.
class FontLocator {
public:
    static void SetOverride(std::string path); // empty clears it
    // Looks again each call; logs an error and gives "" when no font is found.
    static std::string Find();
    // Find()'s answer, looked up once and remembered until the override changes.
    static const std::string& Path();
};

} // namespace Engine

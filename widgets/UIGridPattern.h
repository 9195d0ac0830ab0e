#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace NoxUtils {

// A grid drawn from a text pattern: rows separated by ",", a digit above 0 a filled cell
// ("111,000,111" is two bars). The children are put on the filled cells, centred on the
// object, gridSize apart; the pattern can be turned by quarter turns.
class UIGridPattern : public Engine::Behaviour {
public:
    std::string pattern = "111,000,111";
    int angle = 0; // degrees clockwise, a multiple of 90
    float gridSize = 70;

    // The rows as numbers (a character that is not a digit reads as 0), turned by `angle`.
    static std::vector<std::vector<int>> GetArrayData(const std::string& pattern, int angle);
    // The filled cells, row by row, centred on (0, 0) with rows going down, in cells.
    static std::vector<Engine::Vector2> GetArrayPos(const std::string& pattern, int angle);

    // Takes the pattern, makes enough children (copies of the first) and places them.
    void LoadFromData(const std::string& pattern, int angle);
    void UpdateDisplay();
    const std::vector<Engine::Vector2>& positions() const { return patternPos; }

private:
    std::vector<Engine::Vector2> patternPos;
};

} // namespace NoxUtils

/*
 * Turns a text pattern into centred cell positions and lays the object's children out on them.
 * LoadFromData parses and turns the text, adds children until each cell has one, then calls
 * UpdateDisplay, which places them from the stored positions. A changed gridSize therefore needs
 * only UpdateDisplay, a changed pattern a new load.
 */
#include "widgets/UIGridPattern.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "framework/math/ArrayTool.h"

namespace NoxUtils {

std::vector<std::vector<int>> UIGridPattern::GetArrayData(const std::string& text, int turn) {
    // Starts with one open row, so empty text gives a single empty row, and "101,010" gives
    // {1,0,1} and {0,1,0}.
    std::vector<std::vector<int>> rows(1);
    for (char c : text) {
        if (c == ',') {
            rows.emplace_back();
            continue;
        }
        rows.back().push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    }
    if (turn != 0) rows = ArrayTool::Rotate2D(rows, turn);
    return rows;
}

std::vector<Engine::Vector2> UIGridPattern::GetArrayPos(const std::string& text, int turn) {
    const auto rows = GetArrayData(text, turn);
    std::vector<Engine::Vector2> out;
    if (rows.empty() || rows[0].empty()) return out; // an empty pattern fills nothing
    const float c = static_cast<float>(rows[0].size()), r = static_cast<float>(rows.size());
    // The width comes from the first row. For 3 by 3 cells the centre is (1, -1), so the top left
    // cell lands on (-1, 1).
    const Engine::Vector2 centre{c / 2 - 0.5f, -(r / 2 - 0.5f)};
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j)
            if (rows[i][j] > 0)
                out.push_back(Engine::Vector2{static_cast<float>(j), -static_cast<float>(i)} - centre);
    return out;
}

void UIGridPattern::LoadFromData(const std::string& text, int turn) {
    pattern = text;
    angle = turn;
    patternPos = GetArrayPos(text, turn);
    Engine::GameObject& holder = gameObject();
    if (holder.childCount() == 0 && !patternPos.empty()) {
        spdlog::warn("grid pattern '{}' has no cell to copy", holder.name());
    } else {
        while (holder.childCount() < patternPos.size()) {
            Engine::GameObject& copy = Engine::Instantiate(*holder.child(0), &holder);
            copy.transform().SetLocalScale(Engine::Vector3::one());
        }
    }
    UpdateDisplay();
}

void UIGridPattern::UpdateDisplay() {
    Engine::RectTransform& t = transform();
    const Engine::Vector3 e = t.eulerAngles();
    // The turn is already in the cell positions, so the object itself must not be rotated about z
    // as well.
    t.SetEulerAngles({e.x, e.y, 0});
    for (int k = 0; k < t.childCount(); ++k) {
        Engine::RectTransform* child = t.GetChild(k);
        const bool placed = k < static_cast<int>(patternPos.size());
        child->gameObject().SetActive(placed);
        if (placed) child->SetLocalPosition(Engine::Vector3(patternPos[k] * gridSize));
    }
}

} // namespace NoxUtils

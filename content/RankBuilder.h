#pragma once

namespace Engine {
class GameObject;
}

namespace Block {
class UI_StudentInfo;
}

namespace Content {

inline constexpr const char* kRankRowTemplate = "RankRow";

// The province ranking's screen under `canvas`: the mine board with its headline and close button,
// hidden until opened, and the template of one mine row. The ranking component itself stays
// active, so the list is built and the province looked up at the scene's start.
Block::UI_StudentInfo& BuildRankBoard(Engine::GameObject& canvas);

} // namespace Content

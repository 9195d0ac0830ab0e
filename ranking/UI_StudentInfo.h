#pragma once
#include "engine/core/Behaviour.h"

namespace Block {

// The province ranking of the main scene: the list, the location lookup and the mine board.
class UI_StudentInfo : public Engine::Behaviour {
public:
    static inline UI_StudentInfo* I = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // 1-based rank of the player's province at the last sort; 0 while it is unknown.
    int GetRankNum() const;
    // Adds `socre` to the player's province and stores the list; ranks stay until the next start.
    void AddScore(int socre);

private:
    int m_rankNum = 0;
};

} // namespace Block

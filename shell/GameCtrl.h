#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"
#include "framework/ui/ClickDelays.h"

namespace Engine {
class RectTransform;
} // namespace Engine

// The shell's utility singleton: control wiring and click delays like the window manager's (on
// its own delay map), and a few time and number texts.
class GameCtrl : public NoxUtils::Singleton<GameCtrl>, public NoxUtils::ClickDelays {
public:
    // Every button (toggle) at or below `trsRoot` tells the IUIMessageTarget components of
    // `trsRoot`'s object, as UIManager::AddBtnListener (AddToggleListener) does.
    void AddBtnListener(Engine::RectTransform& trsRoot);
    void AddToggleListener(Engine::RectTransform& trsRoot);
    bool IsTouchedUI() const;

    std::int64_t GetOfflineTime() const { return 0; }
    bool CheckOfflineGain() const { return false; }

    // "MM:SS", each part at least two digits: 125 gives "02:05", 6000 gives "100:00".
    static std::string SecondsToMMSS(int seconds);
    // Hours padded to two digits, `hourSuffix`, minutes padded to two digits, `minSuffix`.
    static std::string SecondsToHHMM(long seconds, const std::string& hourSuffix,
                                     const std::string& minSuffix);
    // The Chinese numeral of one digit (0 to 9); "" for anything else.
    static std::string SwitchNumLower2Upper(int num);
    // Milliseconds since 1970-01-01 00:00:00 UTC, rounded to the nearest (a 13-digit stamp).
    static std::int64_t ConvertDateTimeToUtc_13(std::chrono::system_clock::time_point time);
};

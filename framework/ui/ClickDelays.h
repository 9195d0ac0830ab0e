#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace NoxUtils {

// Per-key click delays: a key is "in delay" while its seconds left are above 0. The owner
// counts them down once a frame with RefreshClickDelay. The window manager and the shell's
// utility singleton each keep a map of their own.
struct ClickDelays {
    std::unordered_map<std::string, float> clickDelay; // seconds left per click key
    std::vector<std::string> allClickKeys;             // every key of clickDelay, first entry first

    bool IsClickDelay(const std::string& key) const;
    void ResetClickDelay(const std::string& key, float dt);
    // Counts every delay down by the frame's duration; a spent delay stays where it ended.
    void RefreshClickDelay();
};

} // namespace NoxUtils

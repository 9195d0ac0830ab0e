#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Block {

// How the reward windows show the state tip, which belongs to the screens above them: the scene
// sets where tips go. Without a place set, the text only goes to the log.
class RewardTips {
public:
    using Sink = std::function<void(const std::string& text, const std::string& sound)>;

    static void SetSink(Sink sink);
    // Shows `text` as it stands, with the sound clip `sound` (empty for none).
    static void Show(const std::string& text, const std::string& sound = {});
    // Shows the localized text of `key`.
    static void ShowKey(std::string_view key, const std::string& sound = {});
};

} // namespace Block

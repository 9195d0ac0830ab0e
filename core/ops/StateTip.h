#pragma once
#include <string>
#include <string_view>

namespace Block {

// Shows the state tip with the localized text of `key` and the sound clip `sound` (empty
// for none). Without the tip screen in the scene the text only goes to the log.
void ShowStateTip(std::string_view key, const std::string& sound);

} // namespace Block

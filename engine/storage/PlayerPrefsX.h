#pragma once
#include <string_view>
#include <vector>

namespace Engine {

// Bools and int arrays on top of the current preference store (PlayerPrefs::Current()).
//
// Encoding, under the key itself:
//   bool       an int, 1 for true and 0 for false (any other int reads as true);
//   int array  a string holding a JSON array of integers, e.g. "[1,2,3]" or "[]".
// A key that holds something else reads as the default, with a warning.
class PlayerPrefsX {
public:
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool def = false);

    static void SetIntArray(std::string_view key, const std::vector<int>& values);
    static std::vector<int> GetIntArray(std::string_view key); // empty when missing or malformed
    // defaultSize copies of defaultValue when missing or malformed.
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
};

} // namespace Engine

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// How deep arrays and objects may nest in JSON that comes from outside the program (automation
// lines, the preference file's JSON texts, web answers, settings assets). Real documents of the game
// nest a few levels; a tree and its printing recurse once per level, so a hostile text nested
// a hundred thousand levels deep would overflow the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text` (brackets inside strings do not count),
// counted up to limit + 1 at most. Linear, allocates nothing, never fails: a malformed text is
// measured as far as it goes.
std::size_t JsonNesting(std::string_view text, std::size_t limit);

// Parses JSON that came from outside. A text nested deeper than `maxDepth` is refused before any tree
// is built. Gives a discarded value when the text is malformed or too deep, with the reason in
// `problem` when one is asked for.
template <class Json = nlohmann::json>
Json ParseLimitedJson(std::string_view text, std::string* problem = nullptr,
                      std::size_t maxDepth = kMaxJsonDepth) {
    if (JsonNesting(text, maxDepth) > maxDepth) {
        if (problem) *problem = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() && problem) *problem = "it is not valid JSON";
    return document;
}

} // namespace Engine

/*
 * Checks the depth guard in front of the JSON parser: JsonNesting measures a text without parsing
 * it, and ParseLimitedJson refuses what is nested too deep or malformed by returning a discarded
 * value and, if asked, a reason.
 */
#include "engine/json/LimitedJson.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::JsonNesting;
using Engine::ParseLimitedJson;

TEST(LimitedJson, MeasuresNestingOutsideStringsOnly) {
    struct Case {
        const char* text;
        std::size_t depth;
    };
    // An escaped quote does not end a string, while the quote after an escaped backslash does,
    // giving 3. Closers without an opener never take the depth below zero, so four of them before
    // two openers still give 2.
    for (const Case& c :
         {Case{"42", 0}, Case{"[]", 1}, Case{R"({"a":[1,{"b":[]}]})", 4}, Case{R"(["[[[[", "\"]]]]{{"])", 1},
          Case{R"(["\\", [[]]])", 3}, Case{"]]]][[", 2}, Case{"[[[[", 4}, Case{"", 0}})
        EXPECT_EQ(JsonNesting(c.text, 100), c.depth) << c.text;
    // Counting ends at limit + 1, here 65, which is enough to tell that the limit is broken.
    EXPECT_EQ(JsonNesting(std::string(1000000, '['), 64), 65u) << "stops counting past the limit";
}

TEST(LimitedJson, RefusesTooDeepTextsBeforeParsing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string problem;
    EXPECT_TRUE(ParseLimitedJson(deep, &problem).is_discarded());
    EXPECT_NE(problem.find("deeper than 64"), std::string::npos) << problem;

    // Depth 64 is the last one accepted; one more pair of brackets around the same text makes 65.
    const std::string edge = std::string(64, '[') + std::string(64, ']');
    EXPECT_FALSE(ParseLimitedJson(edge).is_discarded());
    EXPECT_TRUE(ParseLimitedJson("[" + edge + "]").is_discarded());

    EXPECT_TRUE(ParseLimitedJson("{not json", &problem).is_discarded());
    EXPECT_EQ(problem, "it is not valid JSON");
    EXPECT_EQ(ParseLimitedJson<nlohmann::ordered_json>(R"({"b":1,"a":2})").dump(), R"({"b":1,"a":2})");
}

} // namespace

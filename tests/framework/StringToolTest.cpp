/*
 * Pins down the exact text produced by StringTool and the pieces cut by StringExtentions, mostly
 * through tables of input and expected string. Format takes a value type that selects the layout,
 * while FormatKMBT takes a number format string and applies it to the abbreviated value. Because
 * whole strings are compared, the tables also fix rounding, signs and the point where abbreviation
 * starts.
 */
#include "framework/StringTool.h"
#include "framework/StringExtentions.h"

#include <cfloat>

#include <gtest/gtest.h>

namespace {

using NoxUtils::StringTool;
using Type = StringTool::VALUE_TYPE;

TEST(StringTool, FormatsEachValueType) {
    struct Case {
        float value;
        // CUSTOMER and a number outside the enum, such as 42, both give an empty text.
        Type type;
        // Asks for a plus sign in front; 0 becomes "+0" as INTEGER, and negative values keep just
        // their minus.
        bool symbol;
        const char* text;
    };
    // Ties are the delicate rows: INTEGER and PERCENTAGE go to the even neighbour (2.5 to 2, 3.5
    // to 4, 0.025 to 2%), while FIXED_1 and FIXED_2 round away from zero (-1.25 to -1.3, 0.125 to
    // 0.13). A small negative such as -0.4 loses its sign. TIMER lets the minutes run past 60, so
    // 3700 s is 61:40, where TIMER_FULL carries them into hours as 1:01:40.
    for (auto c : {
             Case{15000, Type::KMBT_FIXED2, false, "15.00K"},
             Case{9998.6f, Type::KMBT_FIXED2, false, "9999"},
             Case{2.5e6f, Type::KMBT_FIXED2, false, "2.50M"},
             Case{3.25e9f, Type::KMBT_FIXED2, false, "3.25B"},
             Case{1.5e12f, Type::KMBT_FIXED2, true, "+1.50T"},
             Case{1.5e15f, Type::KMBT_FIXED2, false, "1.5E15"},
             Case{2e20f, Type::KMBT_FIXED2, false, "2.0E20"},
             Case{FLT_MAX, Type::KMBT_FIXED2, false, "MAX"},
             Case{0.256f, Type::PERCENTAGE, true, "+26%"},
             Case{-0.5f, Type::PERCENTAGE, true, "-50%"},
             Case{0.025f, Type::PERCENTAGE, false, "2%"},
             Case{2.5f, Type::INTEGER, false, "2"},
             Case{3.5f, Type::INTEGER, false, "4"},
             Case{-2.5f, Type::INTEGER, false, "-2"},
             Case{-0.4f, Type::INTEGER, false, "0"},
             Case{0, Type::INTEGER, true, "+0"},
             Case{3.14159f, Type::FIXED_2, false, "3.14"},
             Case{0.125f, Type::FIXED_2, false, "0.13"},
             Case{-1.25f, Type::FIXED_1, false, "-1.3"},
             Case{3700, Type::TIMER, false, "61:40"},
             Case{3700, Type::TIMER_FULL, false, "1:01:40"},
             Case{65, Type::TIMER, false, "01:05"},
             Case{5, Type::TIMER_FULL, false, "0:00:05"},
             Case{1234567.4f, Type::THOUSAND_SEPARATOR, false, "1,234,567"},
             Case{999, Type::THOUSAND_SEPARATOR, false, "999"},
             Case{-12345, Type::THOUSAND_SEPARATOR, false, "-12,345"},
             Case{12, Type::CUSTOMER, true, ""},
             Case{12, static_cast<Type>(42), false, ""},
         })
        EXPECT_EQ(StringTool::Format(c.value, c.type, c.symbol), c.text)
            << c.value << " as " << static_cast<int>(c.type);
}

TEST(StringTool, FormatKMBTAbbreviatesTheMagnitudeWithTheGivenFormat) {
    struct Case {
        double value;
        const char* format;
        bool symbol;
        const char* text;
    };
    // The magnitude decides, so -15000 is shortened like 15000. Values too small to shorten ignore
    // the format: 1500 and 2.5 come out without decimals despite "F2". Zero gets no plus sign
    // here, unlike in Format. "N3" turns 1234567890123 into 1.235T.
    for (auto c : {
             Case{15000, "F2", false, "15.00K"},
             Case{-15000, "F1", false, "-15.0K"},
             Case{2500000, "0.##", true, "+2.5M"},
             Case{1234567890123, "N3", false, "1.235T"},
             Case{1500, "F2", true, "+1500"},
             Case{2.5, "F2", false, "2"},
             Case{0, "F2", true, "0"},
             Case{DBL_MAX, "F2", false, "MAX"},
         })
        EXPECT_EQ(StringTool::FormatKMBT(c.value, c.format, c.symbol), c.text) << c.value << " " << c.format;
}

TEST(StringTool, RankSuffixes) {
    struct Case {
        int rank;
        const char* suffix;
    };
    // Only the exact ranks 1, 2 and 3, plus 0, leave "th"; 21 shows that the last digit does not
    // decide.
    for (auto c : {Case{0, "st"}, Case{1, "st"}, Case{2, "nd"}, Case{3, "rd"}, Case{4, "th"}, Case{11, "th"},
                   Case{21, "th"}})
        EXPECT_EQ(StringTool::GetRankStringSuffix(c.rank), c.suffix) << c.rank;
}

TEST(StringExtentions, CutsRowsThenCellsKeepingEmptyPieces) {
    using Rows = std::vector<std::vector<std::string>>;
    // The closing ';' starts one more row, which holds a single empty cell.
    EXPECT_EQ(NoxUtils::StringExtentions::Split2DArray("1,2;3,,4;", ',', ';'),
              (Rows{{"1", "2"}, {"3", "", "4"}, {""}}));
    // The separators come in the opposite order here: the row separator first, then the cell
    // separator.
    EXPECT_EQ(NoxUtils::StringExtentions::SplitTwice("a|b,c", ',', '|'), (Rows{{"a", "b"}, {"c"}}));
    // An empty text still gives one row with one empty cell, so a caller cannot detect it by an
    // empty result.
    EXPECT_EQ(NoxUtils::StringExtentions::Split2DArray("", ',', ';'), (Rows{{""}}));
}

TEST(StringExtentions, CapitalisesOnlyTheFirstLetter) {
    // The remaining letters are lowered, including the start of the second word.
    EXPECT_EQ(NoxUtils::StringExtentions::ToFirstCharUpper("hELLO wORLD"), "Hello world");
    EXPECT_EQ(NoxUtils::StringExtentions::ToFirstCharUpper(""), "");
}

} // namespace

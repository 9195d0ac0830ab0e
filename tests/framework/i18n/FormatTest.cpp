/*
 * Exercises text formatting with numbered items such as {0}, with optional widths and format
 * parts. TryFormat reports success and fills either the text or an error, while Format and
 * FormatList hand back the raw format when it is bad.
 */
#include <gtest/gtest.h>

#include "framework/i18n/Format.h"

using namespace NoxUtils::I18n;

TEST(CompositeFormat, FillsNumberedItems) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* out;
    };
    // A width pads on the left and a negative one on the right: {0,4} puts two spaces before "ab",
    // {0,-4} puts them after it. A longer text is not cut.
    const Case cases[] = {
        {"{0} of {1}", {"3", "5"}, "3 of 5"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"no items", {"x"}, "no items"},
        {"{{0}} is {0}", {"7"}, "{0} is 7"},
        {"[{0,4}]", {"ab"}, "[  ab]"},
        {"[{0,-4}]", {"ab"}, "[ab  ]"},
        {"[{0,3}]", {"中文"}, "[ 中文]"}, // widths count characters, not bytes
        {"[{0,1}]", {"long"}, "[long]"},
        {"{0:F2} yuan", {"0.5"}, "0.5 yuan"}, // the argument is text already
        {"{0 }", {"x"}, "x"},
        {"第{0}名", {"12"}, "第12名"},
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_TRUE(TryFormat(c.format, c.args, out, error)) << c.format << ": " << error;
        EXPECT_EQ(out, c.out) << c.format;
    }
}

TEST(CompositeFormat, BadFormatsAreReportedAndShownRaw) {
    // Besides broken braces, this covers {2} with two arguments given and an index too large for a
    // 32-bit int.
    for (const char* format :
         {"{", "{0", "}", "a } b", "{x}", "{}", "{-1}", "{0,}", "{0,x}", "{2}", "{0:{1}}", "{99999999999}"}) {
        std::string out, error;
        EXPECT_FALSE(TryFormat(format, {"a", "b"}, out, error)) << format;
        EXPECT_FALSE(error.empty()) << format;
        EXPECT_EQ(FormatList(format, {"a", "b"}), format);
    }
}

TEST(CompositeFormat, ArgumentsOfAnyKindInTheirDefaultText) {
    // Bools are written with a capital, and a large float takes the exponent form.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}", 30, 1.5e7f, 0.25, true, std::string("s")),
              "30|1.5E+07|0.25|True|s");
    EXPECT_EQ(Format("{0}/{1}", 9000000000LL, 3u), "9000000000/3");
    EXPECT_EQ(Format("{0}", "literal"), "literal");
    EXPECT_EQ(Format("{0} {1}", 1), "{0} {1}"); // too few arguments: raw text
}

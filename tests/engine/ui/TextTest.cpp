/*
 * Checks text from markup to vertices: the parser's styled runs, then the lines, segments, picture
 * page and quads a Text component makes of them. The fixture's label is 400 × 200 at size 40, and
 * a full-width character is about as wide as its font size, so most expected widths and line
 * breaks are simple multiples of 40. Tests change a property and then ask for the layout or the
 * quads, with no frame stepped in between. Each segment yields one quad of four vertices, which
 * lets vertex counts stand for visible segments.
 */
#include "UiWorld.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {
using namespace UiTest;

// Writes runs as one comparable string, parted by bars, with the markers in a fixed order: bold,
// italic, size, colour. A size of 0 or less means that the run sets none and gets no marker; bold
// red "a" becomes {b}{#FF0000FF}a.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += "|";
        if (r.bold) out += "{b}";
        if (r.italic) out += "{i}";
        if (r.size > 0) out += "{s" + std::to_string(static_cast<int>(r.size)) + "}";
        if (r.hasColor) {
            char hex[16];
            // The marker is 11 characters and a terminator, which fits the 16 bytes. Red is in the
            // top byte and alpha in the lowest, the order the tags use; a tag without alpha is
            // expected to give FF.
            std::snprintf(hex, sizeof hex, "{#%08X}", r.color.ToRGBA32());
            out += hex;
        }
        out += r.text;
    }
    return out;
}

TEST(RichText, SplitsTextIntoStyledRuns) {
    struct Case {
        const char* text;
        const char* runs;
    };
    for (auto c : {
             Case{"plain", "plain"},
             Case{"a<b>b</b>c", "a|{b}b|c"},
             Case{"<b>a<i>b</i>c</b>d", "{b}a|{b}{i}b|{b}c|d"},
             Case{"<color=#FF0000>red</color><color=#00FF0080>half</color>",
                  "{#FF0000FF}red|{#00FF0080}half"},
             Case{"<color=red>x</color><color=white>y</color>", "{#FF0000FF}x|{#FFFFFFFF}y"},
             Case{"#<color=red>key</color>", "#|{#FF0000FF}key"},
             Case{"<size=65>我的宝石:</size>12.5", "{s65}我的宝石:|12.5"},
             Case{"<size=\"30\">q</size>", "{s30}q"},
             Case{"<B>loud</B>", "{b}loud"},
             // What is not understood stays as text.
             Case{"<color=nosuch>x</color>", "<color=nosuch>x</color>"},
             Case{"<size=big>x</size>", "<size=big>x</size>"},
             Case{"<u>x</u>", "<u>x</u>"},
             Case{"a < b > c", "a < b > c"},
             Case{"<b>a</i>b</b>", "{b}a</i>b"}, // a closing tag must close the innermost one
             Case{"<b>open", "{b}open"},         // open tags run to the end
             Case{"x</b>", "x</b>"},
             Case{"", ""},
         })
        EXPECT_EQ(Describe(RichText::Parse(c.text)), c.runs) << c.text;
    // Stripping follows the parser: known tags vanish, and an unknown one such as <x> stays
    // because it would be shown as text.
    EXPECT_EQ(RichText::Strip("<b>a</b><color=red>b</color><x>"), "ab<x>");
}

class TextTest : public ::testing::Test {
protected:
    // Members are built in this order, and each needs the one before it: the label sits on the
    // canvas, which lives in the world.
    UiWorld w;
    GameObject& canvas = w.MakeCanvas("C");
    Text& text = w.Empty("label", canvas, {0, 0}, {400, 200}).AddComponent<Text>();

    void SetUp() override { text.SetFontSize(40); }

    // Fills a fresh draw list and joins the vertices of its batches, so callers can count quads
    // and index vertices without caring how the drawing was batched.
    std::vector<DrawVertex> Quads() {
        DrawList list;
        text.Populate(list);
        std::vector<DrawVertex> out;
        for (auto& b : list.batches()) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
        return out;
    }
    std::vector<std::string> LineTexts() {
        std::vector<std::string> lines;
        // With no layout to read, the result is an empty list rather than one empty line.
        auto layout = text.drawnLayout();
        if (!layout) return lines;
        for (auto& l : layout->lines) {
            std::string s;
            // Segments of all lines lie in one array, and a line names its share by a start and a
            // count. Joining them gives the line's text without regard to style changes; a count
            // of 0 gives an empty string.
            for (int k = 0; k < l.segmentCount; ++k) s += layout->segments[l.firstSegment + k].text;
            lines.push_back(s);
        }
        return lines;
    }
};

TEST_F(TextTest, DrawsChineseWithTheCjkFont) {
    text.SetText("你好");
    auto layout = text.drawnLayout();
    ASSERT_TRUE(layout);
    ASSERT_TRUE(layout->page);
    EXPECT_NEAR(layout->width, 80, 2); // two full-width characters of 40
    SDL_Surface* s = layout->page->surface();
    int covered = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
            EXPECT_EQ(px[0], px[3]); // drawn white (premultiplied), tinted when drawn
            // The comparison adds 1 for a texel more than half covered and 0 otherwise.
            covered += px[3] > 128;
        }
    EXPECT_GT(covered, 200); // real glyphs, not an empty box
    // Solid blocks in place of glyphs would cover most of the page and fail here.
    EXPECT_LT(covered, s->w * s->h / 2);
    EXPECT_EQ(Quads().size(), 4u);
}

TEST_F(TextTest, LinesDrawnOverEachOtherKeepTheCoverageOfBoth) {
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    text.SetText("国");
    // This layout is still read after the text changes below, so it has to stay valid once the
    // label has moved on to another one.
    auto alone = text.drawnLayout();
    text.SetText("国\n国");
    text.SetLineSpacing(0.4f); // the second line's glyph reaches into the first's
    auto both = text.drawnLayout();
    ASSERT_TRUE(alone && alone->page && both && both->page);
    ASSERT_EQ(both->segments.size(), 2u);
    const Rect first = both->segments[0].pageRect, second = both->segments[1].pageRect;
    // The test means nothing unless the two glyph areas overlap, so it stops here if the spacing
    // did not bring them together.
    ASSERT_LT(second.y, first.y + first.height);
    auto texel = [](const SpritePage& page, int x, int y) {
        SDL_Surface* s = page.surface();
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    };
    SDL_Surface* one = alone->page->surface();
    int overlapped = 0;
    for (int y = 0; y < one->h; ++y)
        for (int x = 0; x < one->w; ++x) {
            // The glyph drawn alone is the reference: at the matching place in the shared page,
            // coverage may grow but not shrink. A second line that overwrote the first with its
            // transparent texels would fail.
            const uint8_t a = texel(*alone->page, x, y)[3];
            for (const Rect& at : {first, second}) {
                const uint8_t* px =
                    texel(*both->page, x + static_cast<int>(at.x), y + static_cast<int>(at.y));
                EXPECT_GE(px[3], a) << x << "," << y;
                EXPECT_EQ(px[0], px[3]); // premultiplied white
            }
            // Converts a row of the first glyph to the row of the second that falls on the same
            // page texel. If the second starts 20 lower, row 30 of the first is row 10 of the
            // second; rows outside the glyph are skipped.
            const int y2 = y + static_cast<int>(first.y) - static_cast<int>(second.y);
            overlapped += a > 0 && y2 >= 0 && y2 < one->h && texel(*alone->page, x, y2)[3] > 0;
        }
    EXPECT_GT(overlapped, 0); // the two glyphs really share texels
}

TEST_F(TextTest, WrapsAtSpacesBetweenCjkCharactersAndInsideLongWords) {
    text.SetText("你好世界你好");
    // 170 has room for four characters of 40, 160 in all, and not for a fifth.
    text.transform().SetSizeDelta({170, 400});
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"你好世界", "你好"}));

    text.SetText("你好，世界");
    // 90 holds two characters, so plain filling would break after the second and leave the comma
    // in front; instead the second character moves down with it.
    text.transform().SetSizeDelta({90, 400});
    auto lines = LineTexts();
    EXPECT_EQ(lines, (std::vector<std::string>{"你", "好，", "世界"})); // the comma never starts a line

    text.SetText("hello world");
    // The preferred width is that of the unwrapped line, so one unit more keeps both words
    // together and one less forces a break. The space at the break belongs to neither line.
    text.transform().SetSizeDelta({text.preferredWidth() + 1, 400});
    EXPECT_EQ(LineTexts().size(), 1u);
    text.transform().SetSizeDelta({text.preferredWidth() - 1, 400});
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"hello", "world"}));

    text.SetText("abcdefghijklmnop");
    // There is no space to break at, so the word itself is cut; the check for empty lines guards
    // against breaks that make no progress.
    text.transform().SetSizeDelta({100, 400});
    lines = LineTexts();
    ASSERT_GT(lines.size(), 1u);
    for (auto& l : lines) EXPECT_FALSE(l.empty());

    // With overflow the width no longer breaks lines, but newlines still do, and two in a row keep
    // an empty line between them.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(LineTexts().size(), 1u);
    text.SetText("one\ntwo\n\nfour");
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"one", "two", "", "four"}));
}

TEST_F(TextTest, ColourTagsKeepTheirColourAtTheTextsAlpha) {
    text.SetText("<color=#FF0000>红</color>白<b>粗</b>");
    text.SetColor({0, 0, 1, 0.5f});
    auto v = Quads();
    // Three segments of four vertices each, so vertices 0, 4 and 8 open the red, the plain and the
    // bold one. The tag replaces the label's blue, but its opaque red still comes out at the
    // label's 0.5 alpha.
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(v[4].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(v[8].color, Color(0, 0, 1, 0.5f));
    auto layout = text.drawnLayout();
    ASSERT_EQ(layout->segments.size(), 3u);
    EXPECT_TRUE(layout->segments[2].bold);
    EXPECT_FALSE(layout->segments[1].bold);

    text.SetSupportRichText(false);
    // The tags now count as ordinary characters, and overflow keeps the longer string on one line
    // for the comparison.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"<color=#FF0000>红</color>白<b>粗</b>"}));
}

TEST_F(TextTest, SizeTagsChangeTheGlyphsOnTheirRun) {
    text.SetText("<size=20>小</size>大");
    auto layout = text.drawnLayout();
    ASSERT_EQ(layout->segments.size(), 2u);
    EXPECT_EQ(layout->segments[0].pixelSize, 20);
    EXPECT_EQ(layout->segments[1].pixelSize, 40);
    // One character of 20 and one of 40 make 60, so each run is measured at its own size.
    EXPECT_NEAR(layout->width, 60, 2);
    // One baseline: the small glyph sits lower in the line than its top.
    EXPECT_GT(layout->segments[0].y, layout->segments[1].y);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    text.SetText("你"); // 40 wide
    struct Case {
        TextAnchor anchor;
        float left;     // of the glyph quad, in the 400 × 200 rectangle centred at the origin
        bool top;       // touches the top edge
        bool bottomish; // sits in the lower half
    };
    for (auto c :
         {Case{TextAnchor::UpperLeft, -200, true, false}, Case{TextAnchor::UpperCenter, -20, true, false},
          Case{TextAnchor::UpperRight, 160, true, false}, Case{TextAnchor::MiddleCenter, -20, false, false},
          Case{TextAnchor::LowerRight, 160, false, true}}) {
        text.SetAlignment(c.anchor);
        auto v = Quads();
        ASSERT_EQ(v.size(), 4u);
        // Vertex 0 supplies the quad's left and lower edges and vertex 1 its upper edge. For the
        // right anchors the left edge is 200 - 40 = 160, for the centred ones -20.
        EXPECT_NEAR(v[0].position.x, c.left, 1.5f) << static_cast<int>(c.anchor);
        EXPECT_EQ(v[1].position.y == 100, c.top) << static_cast<int>(c.anchor);
        EXPECT_EQ(v[0].position.y < -50, c.bottomish) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, ThePictureIsRedrawnOnlyWhenTheShapeChanges) {
    text.SetText("分数 100");
    auto page = text.drawnLayout()->page;
    text.SetColor(Color::red());
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.transform().SetAnchoredPosition({50, 50});
    // The width stays at 400, so line breaking gives the same result and the picture can be kept;
    // colour, alignment and position are applied when the quads are made.
    text.transform().SetSizeDelta({400, 300}); // taller only: the same lines
    EXPECT_EQ(text.drawnLayout()->page, page);
    text.SetText("分数 200");
    auto second = text.drawnLayout()->page;
    EXPECT_NE(second, page);
    text.SetFontSize(30);
    EXPECT_NE(text.drawnLayout()->page, second);
}

TEST_F(TextTest, TextsOfTheSameStringAndShapeShareOnePicture) {
    text.SetText("得分 300");
    auto page = text.drawnLayout()->page;
    Text& other = w.Empty("other", canvas, {0, 0}, {400, 200}).AddComponent<Text>();
    other.SetFontSize(40);
    other.SetText("得分 300");
    other.SetColor(Color::red()); // tinting does not change the picture
    EXPECT_EQ(other.drawnLayout()->page, page);
    other.SetFontSize(41);
    EXPECT_NE(other.drawnLayout()->page, page);
    text.SetText("得分 301");
    EXPECT_NE(text.drawnLayout()->page, page);
    // Neither label shows this picture any more: one has moved to size 41 and the other to a
    // different string. Getting the same page back shows that it was kept and found again by text
    // and shape.
    text.SetText("得分 300"); // back to a string shown before
    EXPECT_EQ(text.drawnLayout()->page, page);
}

TEST_F(TextTest, TruncationHidesLinesThatDoNotFit) {
    text.SetText("一\n二\n三");
    text.transform().SetSizeDelta({400, 100});
    // The third line's end at 134 puts its top at 94, a step of 47 a line, so the second ends at
    // 87, inside the 100.
    EXPECT_EQ(Quads().size(), 8u); // two lines of 40 fit in 100; the third would reach 134
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Quads().size(), 12u);
    text.transform().SetSizeDelta({400, 20});
    text.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // At a height of 20 not even the first line of 40 fits, so nothing is drawn.
    EXPECT_TRUE(Quads().empty());
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    text.SetText("这是一段很长的说明文字需要缩小才能放进去"); // 20 characters
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(10);
    text.SetResizeTextMaxSize(60);
    text.transform().SetSizeDelta({400, 100});
    int size = text.drawnFontSize();
    // Two lines of 400 hold 2 × floor(400 / size) characters; 20 need size ≤ 40, and
    // two lines need the second one's top plus its size within 100.
    EXPECT_GE(size, 30);
    // At 40 a line holds 10 characters and two lines hold all 20; at 41 it holds 9, and 18 are too
    // few.
    EXPECT_LE(size, 40);
    auto layout = text.drawnLayout();
    EXPECT_LE(layout->width, 401);
    // Every segment has its quad, so the chosen size leaves no line cut off.
    EXPECT_EQ(Quads().size(), 4u * layout->segments.size());

    text.transform().SetSizeDelta({2000, 300});
    // One line at 60 needs 1200 of the 2000, so the maximum is the limit here. In the tiny
    // rectangle below even 10 does not fit, and the minimum is used all the same.
    EXPECT_EQ(text.drawnFontSize(), 60);
    text.transform().SetSizeDelta({50, 20});
    EXPECT_EQ(text.drawnFontSize(), 10);
}

TEST_F(TextTest, PreferredSizesMeasureTheText) {
    text.SetText("你好");
    EXPECT_NEAR(text.preferredWidth(), 80, 2);
    text.SetText("你好世界你好世界你好世界"); // 480 wide on one line
    text.transform().SetSizeDelta({250, 10}); // six a line: two lines
    // The preferred width ignores the rectangle, while the preferred height depends on its width
    // through wrapping. The rectangle's height of 10 does not limit either.
    EXPECT_NEAR(text.preferredWidth(), 480, 2);
    float twoLines = text.preferredHeight();
    text.transform().SetSizeDelta({130, 10}); // three a line: four lines
    EXPECT_NEAR(text.preferredHeight(), twoLines * 2, 1);
    text.SetText("");
    EXPECT_EQ(text.preferredWidth(), 0);
    EXPECT_TRUE(Quads().empty());
}

} // namespace

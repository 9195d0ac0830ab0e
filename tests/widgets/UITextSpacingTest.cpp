/*
 * Checks how the spacing effect moves the character quads of a text mesh sideways while each line
 * keeps its alignment. Offset is tested first as plain arithmetic, then the whole effect on a mesh
 * that a label fills. Lefts runs the effect on a fresh mesh each time, so a run at spacing 0 gives
 * the baseline for the wider one.
 */
#include "widgets/UITextSpacing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"

using namespace WidgetTesting;
using NoxUtils::UITextSpacing;

namespace {

struct Spaced {
    Engine::Text* text = nullptr;
    UITextSpacing* spacing = nullptr;
};

Spaced MakeText(WidgetWorld& w, const std::string& s, Engine::TextAnchor anchor) {
    auto& g = Engine::GameObject::Create("Label", w.canvas);
    g.transform().SetSizeDelta({800, 300});
    Spaced out;
    out.text = &g.AddComponent<Engine::Text>();
    out.text->SetText(s);
    out.text->SetFontSize(40);
    out.text->SetAlignment(anchor);
    out.spacing = &g.AddComponent<UITextSpacing>();
    return out;
}

// The left edge of each character quad after the effect with the given spacing.
std::vector<float> Lefts(const Spaced& s, float spacing) {
    Engine::UIMesh mesh;
    s.text->PopulateMesh(mesh);
    s.spacing->Spacing = spacing;
    s.spacing->ModifyMesh(mesh);
    std::vector<float> out;
    // A quad takes four vertices, and the bound q + 3 leaves out an incomplete one at the end.
    for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) out.push_back(mesh.vertices[q].position.x);
    return out;
}

} // namespace

TEST(UITextSpacing, OffsetsKeepEachAlignment) {
    using A = UITextSpacing::HorizontalAlignmentType;
    EXPECT_EQ(UITextSpacing::Offset(A::Left, 10, 2, 4), 20);
    // A centred offset is the spacing times the index less half of the last index: for the first
    // of four characters, 10 * (0 - 1.5) = -15.
    EXPECT_EQ(UITextSpacing::Offset(A::Center, 10, 0, 3), -10);
    EXPECT_EQ(UITextSpacing::Offset(A::Center, 10, 0, 4), -15);
    EXPECT_EQ(UITextSpacing::Offset(A::Center, 10, 3, 4), 15);
    // Right alignment holds the last character still and moves the others left, the first of four
    // by 3 * 10.
    EXPECT_EQ(UITextSpacing::Offset(A::Right, 10, 3, 4), 0);
    EXPECT_EQ(UITextSpacing::Offset(A::Right, 10, 0, 4), -30);
}

TEST(UITextSpacing, SpreadsEachCharacterOfEveryLine) {
    struct Case {
        Engine::TextAnchor anchor;
        std::vector<float> moves; // "ab" then "cde", spacing 10
    };
    // Index and count start anew on each line, so centring moves a and b by -5 and 5, but c, d and
    // e by -10, 0 and 10.
    const Case cases[] = {
        {Engine::TextAnchor::UpperLeft, {0, 10, 0, 10, 20}},
        {Engine::TextAnchor::MiddleCenter, {-5, 5, -10, 0, 10}},
        {Engine::TextAnchor::LowerRight, {-10, 0, -20, -10, 0}},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Spaced s = MakeText(w, "ab\ncde", c.anchor);
        const std::vector<float> still = Lefts(s, 0), spread = Lefts(s, 10);
        ASSERT_EQ(still.size(), 5u) << "one quad per character";
        ASSERT_EQ(spread.size(), 5u);
        for (size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(spread[k] - still[k], c.moves[k], 1e-3f) << static_cast<int>(c.anchor) << " " << k;
        EXPECT_LT(still[0], still[1]) << "the characters are cut in order";
    }
}

TEST(UITextSpacing, CutsWholeCharactersAndNeedsAText) {
    WidgetWorld w;
    // Three characters of three UTF-8 bytes each must give three quads, not nine.
    Spaced s = MakeText(w, "中文字", Engine::TextAnchor::UpperLeft);
    EXPECT_EQ(Lefts(s, 5).size(), 3u);

    auto& bare = Engine::GameObject::Create("Bare", w.canvas);
    auto& effect = bare.AddComponent<UITextSpacing>();
    Engine::UIMesh mesh;
    mesh.AddQuad({0, 0}, {10, 10}, 0, 0, 1, 1, Engine::Color::white());
    effect.ModifyMesh(mesh); // "Missing Text component", and the mesh stays
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[2].position.x, 10);
}

/*
 * Starts three games in turn, puts chosen shapes in the outer slots and checks that each offered
 * piece lies below the frame, inside a 1080 by 1920 area centred on the origin and clear of the
 * others. Bounds turns one transform into an upright rectangle, and PieceBounds joins those of a
 * piece's squares. What the UI holds after the last round is then drawn offscreen and saved as a
 * PNG.
 */
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "tests/core/BoardKit.h"

#include <filesystem>

using namespace Block;
using namespace BoardKit;

namespace {

Engine::Rect Bounds(const Engine::RectTransform& t) {
    Vector3 c[4];
    t.GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites; taking min and max keeps the rectangle valid when a
    // flip or half turn swaps them.
    return Engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                std::max(c[0].y, c[2].y));
}

Engine::Rect PieceBounds(const UIDrag& piece) {
    // Starting from a real square keeps the origin out of the union. The piece must hold at least
    // one square, as front() on an empty list is undefined.
    Engine::Rect r = Bounds(piece.Blocks.front()->transform());
    for (auto& square : piece.Blocks) {
        Engine::Rect s = Bounds(square->transform());
        r = Engine::Rect::MinMax(std::min(r.xMin(), s.xMin()), std::min(r.yMin(), s.yMin()),
                                 std::max(r.xMax(), s.xMax()), std::max(r.yMax(), s.yMax()));
    }
    return r;
}

} // namespace

// The offered pieces sit below the board frame, side by side, on the screen, whatever
// their shape; the frame is written out as a picture to look at.
TEST(BoardPicture, TheSlotsSitBelowTheBoardWithoutOverlapping) {
    TestSupport::GameWorld world;
    const Engine::Rect screen = Engine::Rect::MinMax(-540, -960, 540, 960);
    for (const auto& tallest :
         {BlockConfig::O_Block4(), BlockConfig::O_Block13(), BlockConfig::O_Block11()}) {
        GameManager::Instance->PlayGame();
        world.Advance(2.f);
        // Only the outer slots are set; the middle one keeps what the new game left there.
        Ops().BuildBlock(Left(), tallest, 2, 0);
        Ops().BuildBlock(Right(), BlockConfig::O_Block13(), 3, 0);
        world.Advance(1.f);
        Engine::Rect frame = Bounds(Ops().gameObject().Find("BoardFrame")->transform());
        std::vector<Engine::Rect> pieces;
        for (UIDrag* slot : {&Left(), &Mid(), &Right()}) {
            Engine::Rect r = PieceBounds(*slot);
            EXPECT_LT(r.yMax(), frame.yMin()) << tallest->ToString();
            EXPECT_GT(r.yMin(), screen.yMin()) << tallest->ToString();
            EXPECT_GT(r.xMin(), screen.xMin()) << tallest->ToString();
            EXPECT_LT(r.xMax(), screen.xMax()) << tallest->ToString();
            for (const Engine::Rect& other : pieces) EXPECT_FALSE(r.Overlaps(other)) << tallest->ToString();
            pieces.push_back(r);
        }
    }

    auto renderer = Engine::CreateOffscreenRenderer({});
    ASSERT_TRUE(renderer);
    Engine::DrawList list;
    Engine::UISystem::Instance().BuildDrawList(list);
    renderer->Draw(list);
    auto file = std::filesystem::temp_directory_path() / "board.png";
    ASSERT_TRUE(renderer->Screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

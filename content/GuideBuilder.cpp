#include "content/GuideBuilder.h"

#include "content/ScreenKit.h"
#include "core/guide/BlockGuide.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Content {

using namespace Engine;
using namespace ScreenKit;

namespace {

// Above the board, the HUD and its lifted lower area (order 2), below the guide's piece (50)
// and the state tip (30) that refuses a wrong drop.
constexpr int kGuideOrder = 1;
// The hand moves from the middle slot up to the board, in front of the piece.
constexpr int kHandOrder = 60;
// The closing tip sits where the empty slots are, above the item buttons (y = -852).
constexpr Vector2 kTipPosition{0, -560};
constexpr Vector2 kTipSize{940, 170};
constexpr float kArrowY = -740;
constexpr float kArrowX[3] = {-300, 0, 300};

} // namespace

void BuildGuide(GameObject& canvas) {
    GameObject& root = PopUpScreen("BlockGuide", canvas, kGuideOrder);

    GameObject& maskObject = Cover("Mask", root);
    Image& mask = Picture(maskObject, "UIAtlas", "white", true);
    mask.SetColor({0, 0, 0, 0});
    maskObject.AddComponent<Button>();

    GameObject& tip = Cover("GuideTips", root);
    GameObject& panel = Node("Panel", tip, kTipPosition, kTipSize);
    Picture(panel, "UIAtlas", "panel_dark");
    GameObject& text = Node("Text", panel, {}, {kTipSize.x - 60, kTipSize.y - 30});
    KeyLabel(text, "guide_tips02", 40, kCream, {.fit = Fit::Wrap});
    std::vector<Ref<GameObject>> arrows;
    for (float x : kArrowX) {
        GameObject& arrow = Node("TipArrow", tip, {x, kArrowY}, {120, 140});
        Picture(arrow, "UIAtlas", "hand").SetNativeSize();
        arrow.transform().SetLocalEulerAngles({0, 0, 180}); // the fingertip points down
        arrow.transform().SetLocalScale({0.7f, 0.7f, 1});
        arrows.emplace_back(&arrow);
    }

    GameObject& handLayer = PopUpScreen("GuideHand", root, kHandOrder);
    GameObject& hand = Node("Hand", handLayer, {}, {120, 140});
    Picture(hand, "UIAtlas", "hand").SetNativeSize();

    auto& guide = root.AddComponent<Block::BlockGuide>();
    guide.mask = &mask;
    guide.hand = &hand.transform();
    guide.guideTipsUIRoot = &tip;
    guide.tipsObj = std::move(arrows);
}

} // namespace Content

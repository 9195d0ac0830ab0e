#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementInterface.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite;

// A sprite over the rectangle, tinted by the colour; a plain colour quad when there is
// no sprite. Simple stretches the sprite, Sliced keeps its borders at a fixed size
// (9-slice), Filled shows a part of it by a fill amount.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins, by fill method (fillOrigin holds one of these as an int).
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    // The named sprite of the named atlas (through Resources::LoadAtlas). False, and
    // the image keeps what it shows, when either is missing.
    bool SetSprite(const std::string& atlasName, const std::string& spriteName);

    Type type() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    bool preserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    bool fillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value) { m_FillCenter = value; }
    FillMethod fillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    bool fillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    int fillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    // Sprite pixels per canvas unit of the sliced borders: 2 draws them half as wide.
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) {
        m_PixelsPerUnitMultiplier = value > 0.01f ? value : 0.01f;
    }

    // The sprite's size in pixels (one pixel is one canvas unit), or (0, 0) without one.
    Vector2 nativeSize() const;
    void SetNativeSize() override;

    void PopulateMesh(UIMesh& mesh) const override;

    // As a layout element: the sprite's size, or for a sliced image its borders.
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    void PopulateSimple(UIMesh& mesh, const Rect& r, Color c) const;
    void PopulateSliced(UIMesh& mesh, const Rect& r, Color c) const;
    void PopulateFilled(UIMesh& mesh, const Rect& r, Color c) const;
    void PopulateRadial(UIMesh& mesh, const Rect& r, Color c) const;
    Rect DrawingRect() const;               // the rectangle, narrowed to the sprite's aspect when asked
    Vector2 UvAt(float fx, float fy) const; // fractions of the sprite from its lower-left

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1;
};

} // namespace Engine

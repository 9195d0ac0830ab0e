#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A UTF-8 string drawn with the CJK font, one canvas unit per pixel, tinted by the
// colour (runs with a colour tag keep theirs, at the text's alpha). The glyphs are drawn
// into a picture once and redrawn only when the string or its shape changes: its size,
// style, line spacing, wrapping width or font; colour and alignment changes cost nothing. Texts
// that show a string in a shape drawn lately share its picture (TextPictureCache).
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size < 1 ? 1 : size; }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_HorizontalOverflow = mode; }
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_VerticalOverflow = mode; }
    bool supportRichText() const { return m_SupportRichText; }
    void SetSupportRichText(bool value) { m_SupportRichText = value; }
    // Best fit: the largest size from min to max at which the text fits its rectangle
    // (wrapped at its width), instead of fontSize.
    bool resizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool value) { m_BestFit = value; }
    int resizeTextMinSize() const { return m_BestFitMin; }
    void SetResizeTextMinSize(int size) { m_BestFitMin = size; }
    int resizeTextMaxSize() const { return m_BestFitMax; }
    void SetResizeTextMaxSize(int size) { m_BestFitMax = size; }
    // The font file; empty uses FontLocator's.
    const std::string& fontPath() const { return m_FontPath; }
    void SetFontPath(std::string path) { m_FontPath = std::move(path); }

    // The width of the text on one line per explicit line break, and its height when
    // wrapped at the rectangle's width; both at fontSize.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    // The size it is drawn at (fontSize, or the best fit).
    int drawnFontSize() const;
    // The layout it is drawn with, rasterised; null for an empty string or when no font
    // opens.
    std::shared_ptr<const TextLayout> drawnLayout() const;

    void PopulateMesh(UIMesh& mesh) const override;

private:
    struct Cached {
        std::string text;
        TextLayoutSettings settings;
        bool valid = false;
        std::shared_ptr<const TextLayout> layout;
    };
    TextLayoutSettings SettingsAt(int size, float wrapWidth) const;
    // The layout of the text with these settings, kept in `slot` until either changes. A layout to
    // draw takes its picture from the texts drawn lately where one has the same string and shape.
    std::shared_ptr<const TextLayout> LayoutFor(Cached& slot, const TextLayoutSettings& settings,
                                                bool toDraw = false) const;
    int BestFitSize(float width, float height) const;

    std::string m_Text;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_SupportRichText = true;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    int m_BestFitMax = 40;
    std::string m_FontPath;

    // Layouts kept between frames: the drawn one, the one-line one for preferredWidth and
    // the one of the last best-fit search.
    mutable Cached m_Drawn;
    mutable Cached m_Unwrapped;
    mutable Cached m_Measured;
    mutable std::string m_FitText;
    mutable TextLayoutSettings m_FitSettings;
    mutable Vector2 m_FitBox{-1, -1};
    mutable int m_FitSize = 0;
};

} // namespace Engine

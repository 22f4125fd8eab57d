#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Graphic.h"

class TextMetrics;

// A label: UTF-8 text in the bundled font, in canvas units. Explicit line breaks ("\n") always
// break; with Wrap the text also breaks between words to fit the rectangle's width (a word wider
// than the width is split by letters). With BestFit the size shrinks from FontSize down to
// MinFontSize until the text fits the rectangle. An optional shadow keeps light labels readable
// on busy backgrounds.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 1 ? size : 1; }
    bool Bold() const { return _bold; }
    void SetBold(bool on) { _bold = on; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool on) { _wrap = on; }
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool on, float minFontSize = 10) {
        _bestFit = on;
        _minFontSize = minFontSize;
    }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }
    void SetShadow(Color color, Vector2 offset = {0, -2}) {
        _shadowColor = color;
        _shadowOffset = offset;
    }

    // Layout of the text at a size in canvas units: the lines, and the size actually used.
    struct Layout {
        std::vector<std::string> lines;
        float fontSize = 0;
        float lineHeight = 0;
        float width = 0;  // widest line
    };
    // pixelsPerUnit: the canvas scale the text will be drawn at (metrics are measured in pixels).
    Layout ComputeLayout(TextMetrics& metrics, float pixelsPerUnit) const;
    // The width and height the whole text would take on one line per explicit break.
    Vector2 PreferredSize(TextMetrics& metrics, float pixelsPerUnit = 1) const;

    // Metrics used when laying out outside a draw (preferred sizes, input-field carets).
    static TextMetrics& DefaultMetrics();
    static void SetDefaultMetrics(TextMetrics* metrics);

    void Draw(WidgetPainter& painter, const DrawContext& context) override;

private:
    std::vector<std::string> WrapLines(TextMetrics& metrics, int pixelSize, float maxWidthPixels) const;
    Layout ComputeLayoutUncached(TextMetrics& metrics, float pixelsPerUnit, const Rect& rect) const;

    // The last layout, reused while nothing it depends on changed (measuring text is not free).
    struct CachedLayout {
        bool valid = false;
        std::string text;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, pixelsPerUnit = 0;
        bool bold = false, wrap = false, bestFit = false;
        Vector2 size;
        const TextMetrics* metrics = nullptr;
        Layout layout;
    };
    mutable CachedLayout _cache;

    std::string _text;
    float _fontSize = 32;
    float _minFontSize = 10;
    bool _bold = false;
    Alignment _alignment = Alignment::MiddleCenter;
    bool _wrap = true;
    bool _bestFit = false;
    float _lineSpacing = 1;
    Color _shadowColor = Color::Clear();
    Vector2 _shadowOffset{0, -2};
};

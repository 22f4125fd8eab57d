/*
 * Lays out and draws label text. The string is split at line breaks, wrapped to the rectangle's
 * width, and with best fit laid out again at smaller sizes until it fits; the result is cached
 * until an input changes. Widths are measured in whole-pixel font sizes at the scale of drawing,
 * then converted back to canvas units. Drawing asks for the layout at the current screen scale and
 * places each line by the alignment.
 */
#include "engine/widgets/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Utf8.h"
#include "engine/widgets/WidgetPainter.h"

namespace {

ApproximateTextMetrics gApproximate;
// Not owned: whoever sets it must keep the object alive while it is set. Null selects the
// approximate metrics.
TextMetrics* gDefaultMetrics = nullptr;

int PixelSize(float fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

// Returns at least one entry, even for empty text, and keeps empty lines: "a\r\nb\n" gives "a",
// "b" and "".
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

Text::Text() {
    // Labels let presses through to the widget they sit on.
    _raycastTarget = false;
}

TextMetrics& Text::DefaultMetrics() {
    return gDefaultMetrics ? *gDefaultMetrics : gApproximate;
}
void Text::SetDefaultMetrics(TextMetrics* metrics) {
    gDefaultMetrics = metrics;
}

// Fills lines greedily, with `maxWidth` in pixels. A paragraph that fits, or any paragraph when
// wrapping is off or the width is not positive, is kept as it is, spaces included.
std::vector<std::string> Text::WrapLines(TextMetrics& metrics, int pixelSize, float maxWidth) const {
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitParagraphs(_text)) {
        if (!_wrap || maxWidth <= 0 || metrics.Width(paragraph, pixelSize, _bold) <= maxWidth) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // Next word with the spaces before it.
            std::size_t wordStart = i;
            while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') ++wordStart;
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            const std::string spaces = paragraph.substr(i, wordStart - i);
            std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            i = wordEnd;
            // Only trailing spaces were left; they are dropped.
            if (word.empty()) break;
            // Spaces at the start of a line are dropped, while those between two words on the same
            // line are kept.
            const std::string candidate = line.empty() ? word : line + spaces + word;
            if (metrics.Width(candidate, pixelSize, _bold) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            // A word wider than the line is cut by letters.
            while (metrics.Width(word, pixelSize, _bold) > maxWidth && Utf8::Length(word) > 1) {
                // At least one letter is cut each time, so the loop ends even when no letter fits,
                // and at least one is left for `line`. With letters 10 wide and a width of 35,
                // "abcdefghij" gives "abc", "def", "ghi" and leaves "j", which the next word may
                // join.
                std::size_t fit = 1;
                const std::size_t count = Utf8::Length(word);
                while (fit + 1 < count &&
                       metrics.Width(Utf8::Prefix(word, fit + 1), pixelSize, _bold) <= maxWidth)
                    ++fit;
                // Letters are converted to a byte offset so that the cut never falls inside a
                // multi-byte character.
                const std::size_t cut = Utf8::OffsetOf(word, fit);
                lines.push_back(word.substr(0, cut));
                word.erase(0, cut);
            }
            line = word;
        }
        lines.push_back(line);
    }
    return lines;
}

// Anything that changes the layout must be part of this comparison and of CachedLayout, or stale
// lines would be drawn. Alignment and colours are absent because Draw applies them afterwards.
Text::Layout Text::ComputeLayout(TextMetrics& metrics, float pixelsPerUnit) const {
    const Rect r = GetRectTransform().GetRect();
    CachedLayout& c = _cache;
    if (c.valid && c.metrics == &metrics && c.text == _text && c.fontSize == _fontSize &&
        c.minFontSize == _minFontSize && c.lineSpacing == _lineSpacing && c.pixelsPerUnit == pixelsPerUnit &&
        c.bold == _bold && c.wrap == _wrap && c.bestFit == _bestFit && c.size == Vector2{r.width, r.height})
        return c.layout;
    // The values follow the order in which CachedLayout declares its fields; swapping two of the
    // same type would still compile.
    c = {true,         _text,
         _fontSize,    _minFontSize,
         _lineSpacing, pixelsPerUnit,
         _bold,        _wrap,
         _bestFit,     {r.width, r.height},
         &metrics,     ComputeLayoutUncached(metrics, pixelsPerUnit, r)};
    return c.layout;
}

Text::Layout Text::ComputeLayoutUncached(TextMetrics& metrics, float pixelsPerUnit, const Rect& r) const {
    const float maxWidth = r.width * pixelsPerUnit;
    const float maxHeight = r.height * pixelsPerUnit;
    float size = _fontSize;
    Layout layout;
    while (true) {
        const int pixels = PixelSize(size, pixelsPerUnit);
        layout.lines = WrapLines(metrics, pixels, maxWidth);
        layout.fontSize = size;
        layout.lineHeight = metrics.LineHeight(pixels, _bold) * _lineSpacing / pixelsPerUnit;
        layout.width = 0;
        for (const std::string& line : layout.lines)
            layout.width = std::max(layout.width, metrics.Width(line, pixels, _bold) / pixelsPerUnit);
        // Without best fit one pass is enough. At the minimum size the layout is kept whether it
        // fits or not.
        if (!_bestFit || size <= _minFontSize) break;
        const float height = layout.lineHeight * static_cast<float>(layout.lines.size());
        // Half a pixel of slack keeps rounding errors from shrinking text that fits.
        if (height * pixelsPerUnit <= maxHeight + 0.5f && layout.width * pixelsPerUnit <= maxWidth + 0.5f)
            break;
        // Steps down by 5%, but at least 1 unit: 40 goes to 38, and 12 goes to 11. The last step
        // lands exactly on the minimum.
        size = std::max(_minFontSize, size - std::max(1.0f, size * 0.05f));
    }
    return layout;
}

// Ignores wrapping, best fit and the current rectangle, so the answer does not depend on the size
// it may be used to set.
Vector2 Text::PreferredSize(TextMetrics& metrics, float pixelsPerUnit) const {
    const int pixels = PixelSize(_fontSize, pixelsPerUnit);
    const auto paragraphs = SplitParagraphs(_text);
    float width = 0;
    for (const std::string& line : paragraphs) width = std::max(width, metrics.Width(line, pixels, _bold));
    const float lineHeight = metrics.LineHeight(pixels, _bold) * _lineSpacing;
    return {width / pixelsPerUnit, lineHeight * static_cast<float>(paragraphs.size()) / pixelsPerUnit};
}

void Text::Draw(WidgetPainter& painter, const DrawContext& context) {
    if (_text.empty()) return;
    const Color color = FinalColor(context.alpha);
    if (color.a <= 0) return;
    const Affine2& m = context.localToScreen;
    // The determinant is the area scale, so its root is the length scale: a uniform scale of 1.5
    // gives 2.25 and then 1.5. Rotation does not affect it, and the absolute value covers
    // mirroring.
    const float unit = std::sqrt(std::fabs(m.Determinant()));  // pixels per local unit
    if (unit * _fontSize < 2) return;                          // too small to read (a pop at its start)
    TextMetrics& metrics = painter.Metrics();
    const Layout layout = ComputeLayout(metrics, unit);
    const int pixels = PixelSize(layout.fontSize, unit);
    const Rect r = GetRectTransform().GetRect();
    const float total = layout.lineHeight * static_cast<float>(layout.lines.size());

    // Relies on the order of the Alignment values: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(_alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(_alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // Y points up and `top` is the upper edge of the first line. For a rectangle from -50 to 50
    // and 40 units of text it is 50, 20 or -10.
    float top = row == 0 ? r.YMax() : row == 1 ? r.y + r.height * 0.5f + total * 0.5f : r.y + total;
    for (const std::string& line : layout.lines) {
        const float width = metrics.Width(line, pixels, _bold) / unit;
        const float left = column == 0   ? r.x
                           : column == 1 ? r.x + (r.width - width) * 0.5f
                                         : r.XMax() - width;
        const Vector2 at = m.Apply({left, top});
        const Vector2 snapped{std::round(at.x), std::round(at.y)};
        // Drawn first so that it lies under the text, and its alpha is scaled by the text's so
        // that both fade together.
        if (_shadowColor.a > 0)
            painter.DrawText(line, snapped + Vector2{_shadowOffset.x * unit, _shadowOffset.y * unit}, pixels,
                             _bold, _shadowColor.WithAlpha(_shadowColor.a * color.a));
        painter.DrawText(line, snapped, pixels, _bold, color);
        top -= layout.lineHeight;
    }
}

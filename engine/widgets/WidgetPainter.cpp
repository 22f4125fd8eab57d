/*
 * Estimates text size from the code point count, without fonts: four characters at size 20 take 40
 * pixels, or 44 in bold.
 */
#include "engine/widgets/WidgetPainter.h"

#include "engine/widgets/Utf8.h"

float ApproximateTextMetrics::Width(std::string_view utf8, int pixelSize, bool bold) {
    const float perCharacter = static_cast<float>(pixelSize) * (bold ? 0.55f : 0.5f);
    return static_cast<float>(Utf8::Length(utf8)) * perCharacter;
}

float ApproximateTextMetrics::LineHeight(int pixelSize, bool) {
    return static_cast<float>(pixelSize) * 1.2f;
}

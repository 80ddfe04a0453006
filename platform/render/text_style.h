#pragma once
// How a piece of text looks: face, size, colour (or a top-to-bottom gradient),
// alignment, wrapping, outline and drop shadow.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/font.h"
#include "platform/render/image.h"

namespace pi {

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Title;
    int size = 48;  ///< pixel size of the font
    Color color = Color::White();
    bool gradient = false;  ///< when true each line blends from `color` (top) to `bottomColor`
    Color bottomColor = Color::White();
    TextAlign align = TextAlign::Centre;  ///< alignment of the lines within the block
    int wrapWidth = 0;                    ///< canvas pixels; 0 keeps each line whole
    int outline = 0;                      ///< outline thickness in pixels; 0 for none
    Color outlineColor = {0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};  ///< drop shadow offset in pixels; (0,0) for none
    Color shadowColor = {0, 0, 0, 0.45f};
    int shadowBlur = 0;        ///< blur radius of the shadow in pixels
    float lineSpacing = 1.0f;  ///< multiple of the font's line height

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// The lines a text breaks into and the size of the block (outline and shadow not included).
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int lineHeight = 0;
    int width = 0;
    int height = 0;
};

/// Breaks `text` into lines: "\r\n", "\n" and "\r" end a line; with a wrap width,
/// lines break at spaces (or between characters for a word wider than the width).
TextLayout LayoutText(std::string_view text, const TextStyle& style);
/// Size in pixels of the text block as laid out (outline and shadow not included).
Vec2 MeasureText(std::string_view text, const TextStyle& style);

/// A text baked into a picture, with where its block sits inside it.
struct TextImage {
    Image image;
    Vec2 origin{};             ///< top-left of the text block inside the picture (room for outline and shadow)
    Vec2 size{};               ///< size of the text block
    bool lacksGlyphs = false;  ///< the face has no glyph for some character (drawn as a box)
};
/// Bakes the text into a picture (empty picture for text with nothing to draw).
TextImage RenderTextImage(std::string_view text, const TextStyle& style);

}  // namespace pi

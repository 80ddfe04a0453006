#pragma once
// The game's fonts: Nanum faces for Korean and Latin text and Noto Color Emoji for
// the sprite glyphs. Fonts are opened once per face, size and outline and kept.
#include <string>
#include <string_view>

#include "platform/render/image.h"

typedef struct _TTF_Font TTF_Font;

namespace pi {

enum class FontFace {
    Title,       ///< NanumSquareRound Bold: titles, buttons, counters
    TitleLight,  ///< NanumSquareRound Regular
    Body,        ///< NanumBarunGothic: paragraphs, tips, explanations
    BodyBold,    ///< NanumBarunGothic Bold
    Square,      ///< NanumSquare Bold: compact labels
};

class Fonts {
public:
    /// Starts SDL_ttf once; false (with a log line) when it cannot start.
    static bool Init();
    /// Path of the font file of a face.
    static std::string PathOf(FontFace face);
    /// The face at `size` pixels, with an outline of `outline` pixels (0: none); null when the file is missing.
    static TTF_Font* Get(FontFace face, int size, int outline = 0);
    /// Closes every font (the next Get opens them again).
    static void CloseAll();
};

/// Colour emoji baked from Noto Color Emoji: its bitmaps come in one native strike
/// (136 x 128 pixels per glyph cell), so glyphs are rendered there and scaled when drawn.
class EmojiFont {
public:
    /// The font file, under a data folder (platform/engine/data_files.h).
    static constexpr const char* kFile = "fonts/truetype/noto/NotoColorEmoji.ttf";
    /// Native point size of the font's bitmap strike.
    static constexpr int kNativeSize = 109;
    /// The glyph (any code point or sequence, UTF-8) trimmed to its painted pixels; empty when it cannot be drawn.
    static Image Render(std::string_view utf8);
};

}  // namespace pi

/*
 * Breaks text into measured lines and bakes them into one picture. LayoutText splits at line ends
 * and passes each paragraph to the wrapper, then measures the resulting lines. RenderTextImage
 * starts from that same layout, so a baked block has the size MeasureText reports. It draws
 * outline and fill into a body picture and, if there is a shadow, places the body over it in a
 * larger one, with the origin saying where the block begins.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/painter.h"
#include "platform/render/text_style.h"

namespace pi {
namespace {

int WidthOf(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Steps over continuation bytes, those of the form 10xxxxxx, so a character is never cut in half:
// from index 0 of the bytes C3 A9 it returns 2. The index passed in must lie inside the string.
std::size_t Utf8Next(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Greedy wrap of one paragraph at spaces; a word wider than the width is split between characters.
void WrapParagraph(TTF_Font* font, std::string_view para, int width, std::vector<std::string>& out) {
    // An empty paragraph measures 0 and takes this way out too, which is how blank lines keep
    // their place in the block.
    if (width <= 0 || WidthOf(font, std::string(para)) <= width) {
        out.emplace_back(para);
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t j = para.find(' ', i);
        if (j == std::string_view::npos) j = para.size();
        std::string word(para.substr(i, j - i));
        std::string candidate = line;
        if (!candidate.empty()) candidate += ' ';
        candidate += word;
        if (WidthOf(font, candidate) <= width) {
            line = std::move(candidate);
        } else {
            // The space at the break is dropped. If five equally wide characters fit, "ab
            // cdefghij" becomes "ab", "cdefg" and "hij"; a word that fits by itself comes through
            // the loop below whole.
            if (!line.empty()) out.push_back(line);
            line.clear();
            // The word alone may still be too wide: split it by characters.
            std::string piece;
            for (std::size_t k = 0; k < word.size();) {
                const std::size_t n = Utf8Next(word, k);
                std::string next = piece + word.substr(k, n - k);
                // A piece takes its first character even when that alone is too wide; otherwise an
                // empty line would be pushed for it.
                if (!piece.empty() && WidthOf(font, next) > width) {
                    out.push_back(piece);
                    piece = word.substr(k, n - k);
                } else {
                    piece = std::move(next);
                }
                k = n;
            }
            // The rest of the word stays open as the current line, so the next word can still join
            // it.
            line = piece;
        }
        i = j + 1;
    }
    if (!line.empty()) out.push_back(line);
}

// True when `font` has no glyph for some printable character of `text`.
bool LacksGlyphs(TTF_Font* font, std::string_view text) {
    // The one converter carries state and is shared by all calls, so calls must not overlap on
    // different threads.
    static const SDL_iconv_t utf32 = SDL_iconv_open("UTF-32LE", "UTF-8");  // opened once a run
    // NOLINTNEXTLINE(performance-no-int-to-ptr): SDL_iconv_open says it failed with (SDL_iconv_t)-1
    if (utf32 == reinterpret_cast<SDL_iconv_t>(-1)) return false;
    std::vector<Uint32> chars(text.size());  // never more characters than bytes
    const char* in = text.data();
    std::size_t inLeft = text.size(), outLeft = chars.size() * sizeof(Uint32);
    char* out = reinterpret_cast<char*>(chars.data());
    SDL_iconv(utf32, nullptr, nullptr, nullptr, nullptr);  // from its initial state
    SDL_iconv(utf32, &in, &inLeft, &out, &outLeft);        // what is not UTF-8 is left unchecked
    // Trims the slots left unwritten: "né" is 3 bytes, so 3 slots or 12 bytes; two characters fill
    // 8, the 4 left over make one slot, and 2 remain.
    chars.resize(chars.size() - outLeft / sizeof(Uint32));
    return std::any_of(chars.begin(), chars.end(), [font](Uint32 c) {
        c = SDL_SwapLE32(c);
        // Control characters such as the line breaks are passed over, as they are not expected to
        // have a glyph.
        return c >= 0x20 && !TTF_GlyphIsProvided32(font, c);
    });
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
    TextLayout layout;
    // Without a font the layout stays empty with zero size, which RenderTextImage takes as nothing
    // to draw.
    TTF_Font* font = Fonts::Get(style.face, style.size);
    if (!font) return layout;
    std::size_t start = 0;
    // Runs one step past the end so the last paragraph is closed like the others. Empty text
    // therefore gives one empty line, and "a\n" gives two lines.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        WrapParagraph(font, text.substr(start, i - start), style.wrapWidth, layout.lines);
        // Skips the second half of a "\r\n" pair: in "a\r\nb" the next paragraph starts at index
        // 3, with no blank line between.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    layout.lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    for (const std::string& l : layout.lines) {
        layout.lineWidths.push_back(WidthOf(font, l));
        layout.width = std::max(layout.width, layout.lineWidths.back());
    }
    const int n = static_cast<int>(layout.lines.size());
    // The last line adds the font's height, not the line step: 3 lines with a step of 50 and a
    // font height of 48 make 148. Line spacing thus leaves a single line's height unchanged.
    layout.height = n == 0 ? 0 : (n - 1) * layout.lineHeight + TTF_FontHeight(font);
    return layout;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style) {
    const TextLayout l = LayoutText(text, style);
    return {float(l.width), float(l.height)};
}

TextImage RenderTextImage(std::string_view text, const TextStyle& style) {
    TextImage result;
    const TextLayout layout = LayoutText(text, style);
    result.size = {float(layout.width), float(layout.height)};
    // The size is already set, so text with no visible width, such as a lone line break, still
    // reports its height.
    if (layout.width == 0 || layout.height == 0) return result;
    TTF_Font* fill = Fonts::Get(style.face, style.size);
    TTF_Font* outlined = style.outline > 0 ? Fonts::Get(style.face, style.size, style.outline) : nullptr;
    // If the outlined font cannot be had, the text is baked without an outline and no room is
    // reserved for one.
    const int o = outlined ? style.outline : 0;
    result.lacksGlyphs = fill && LacksGlyphs(fill, text);

    // The body: outline (if any) under the fill, every line aligned within the block.
    Image body(layout.width + 2 * o, layout.height + 2 * o);
    Painter p(body);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) continue;
        const int lw = layout.lineWidths[i];
        int x = 0;
        if (style.align == TextAlign::Centre) x = (layout.width - lw) / 2;
        else if (style.align == TextAlign::Right) x = layout.width - lw;
        // Counted by line index, so the blank lines skipped above still take up their height.
        const int y = static_cast<int>(i) * layout.lineHeight;
        if (outlined) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlined, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                const Image mask = Image::FromSurface(s);
                SDL_FreeSurface(s);
                p.DrawMask(mask, x, y, Paint::Solid(style.outlineColor));
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, line.c_str(), SDL_Color{255, 255, 255, 255})) {
            const Image mask = Image::FromSurface(s);
            SDL_FreeSurface(s);
            const int fy = y + o;
            // The blend is placed from each line's own top: with fy at 2 and a mask 50 high it
            // runs from 13 to 44.5.
            const Paint paint = style.gradient ? Paint::Vertical(style.color, style.bottomColor,
                                                                 fy + mask.height() * 0.22f, fy + mask.height() * 0.85f)
                                               : Paint::Solid(style.color);
            // The outlined glyphs reach o pixels further on each side, so the fill moves right and
            // down by o to sit in their middle.
            p.DrawMask(mask, x + o, fy, paint);
        }
    }

    // The default shadow colour is visible, so it is the offset or blur that switches a shadow on;
    // a fully transparent colour switches it off.
    const bool shadow =
        (style.shadowOffset.x != 0 || style.shadowOffset.y != 0 || style.shadowBlur > 0) && style.shadowColor.a > 0;
    if (!shadow) {
        result.image = std::move(body);
        result.origin = {float(o), float(o)};
        return result;
    }
    const int blur = std::max(0, style.shadowBlur);
    const int sx = static_cast<int>(std::lround(style.shadowOffset.x)),
              sy = static_cast<int>(std::lround(style.shadowOffset.y));
    // Each side gets room for twice the blur, shifted by the offset and never negative. Blur 3
    // with offset (4, -2) gives left 2, right 10, top 8 and bottom 4; the silhouette then lands at
    // (6, 6), with its full 6 pixels to spread.
    const int left = std::max(0, blur * 2 - sx), top = std::max(0, blur * 2 - sy);
    const int right = std::max(0, blur * 2 + sx), bottom = std::max(0, blur * 2 + sy);
    Image out(body.width() + left + right, body.height() + top + bottom);
    Painter q(out);
    {
        Image silhouette(out.width(), out.height());
        Painter(silhouette).DrawMask(body, left + sx, top + sy, Paint::Solid(style.shadowColor));
        q.Blit(blur > 0 ? Blurred(silhouette, blur) : silhouette, 0, 0);
    }
    // Drawn after the shadow so the text covers it.
    q.Blit(body, left, top);
    result.image = std::move(out);
    // Skips both the shadow margin and the outline: margins of 2 and 8 with an outline of 3 put
    // the block at (5, 11).
    result.origin = {float(left + o), float(top + o)};
    return result;
}

}  // namespace pi

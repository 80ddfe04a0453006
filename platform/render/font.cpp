#include "platform/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/engine/log.h"

namespace pi {
namespace {

constexpr const char* kNanumDir = "/usr/share/fonts/truetype/nanum/";

// Fonts stay open for the life of the process and are closed when it ends.
struct FontStore {
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    TTF_Font* emoji = nullptr;
    void Close() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
        fonts.clear();
        if (emoji) TTF_CloseFont(emoji);
        emoji = nullptr;
    }
    ~FontStore() {
        Close();
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontStore& Store() {
    static FontStore store;
    return store;
}

std::map<std::tuple<int, int, int>, TTF_Font*>& OpenFonts() { return Store().fonts; }

TTF_Font*& EmojiHandle() { return Store().emoji; }

}  // namespace

bool Fonts::Init() {
    Store();  // made before SDL_ttf starts, so it outlives every font user and closes them at exit
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Write(std::string("Fonts: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

std::string Fonts::PathOf(FontFace face) {
    switch (face) {
        case FontFace::Title: return std::string(kNanumDir) + "NanumSquareRoundB.ttf";
        case FontFace::TitleLight: return std::string(kNanumDir) + "NanumSquareRoundR.ttf";
        case FontFace::Body: return std::string(kNanumDir) + "NanumBarunGothic.ttf";
        case FontFace::BodyBold: return std::string(kNanumDir) + "NanumBarunGothicBold.ttf";
        case FontFace::Square: return std::string(kNanumDir) + "NanumSquareB.ttf";
    }
    return {};
}

TTF_Font* Fonts::Get(FontFace face, int size, int outline) {
    if (!Init()) return nullptr;
    const auto key = std::make_tuple(static_cast<int>(face), size, outline);
    auto& fonts = OpenFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(PathOf(face).c_str(), size);
    if (!f) {
        Log::Write("Fonts: cannot open " + PathOf(face) + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    fonts[key] = f;  // a missing file is remembered too, so it is reported once
    return f;
}

void Fonts::CloseAll() { Store().Close(); }

Image EmojiFont::Render(std::string_view utf8) {
    if (!Fonts::Init()) return {};
    TTF_Font*& font = EmojiHandle();
    if (!font) {
        font = TTF_OpenFont(kPath, kNativeSize);
        if (!font) {
            Log::Write(std::string("EmojiFont: cannot open ") + kPath + ": " + TTF_GetError());
            return {};
        }
    }
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Write("EmojiFont: cannot draw \"" + text + "\": " + TTF_GetError());
        return {};
    }
    Image full = Image::FromSurface(s);
    SDL_FreeSurface(s);
    const RectI box = full.OpaqueBounds(4);
    if (box.w == 0) return {};
    // One pixel of transparent margin keeps the edges smooth when the sprite is scaled.
    Image out(box.w + 2, box.h + 2);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) out.at(x + 1, y + 1) = full.at(box.x + x, box.y + y);
    return out;
}

}  // namespace pi

#include "platform/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/engine/data_files.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// Under a data folder (platform/engine/data_files.h).
constexpr const char* kNanumDir = "fonts/truetype/nanum/";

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
    const char* file = "";
    switch (face) {
        case FontFace::Title: file = "NanumSquareRoundB.ttf"; break;
        case FontFace::TitleLight: file = "NanumSquareRoundR.ttf"; break;
        case FontFace::Body: file = "NanumBarunGothic.ttf"; break;
        case FontFace::BodyBold: file = "NanumBarunGothicBold.ttf"; break;
        case FontFace::Square: file = "NanumSquareB.ttf"; break;
    }
    return DataFilePath(std::string(kNanumDir) + file);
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
        const std::string path = DataFilePath(kFile);
        font = TTF_OpenFont(path.c_str(), kNativeSize);
        if (!font) {
            Log::Write("EmojiFont: cannot open " + path + ": " + TTF_GetError());
            return {};
        }
    }
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Write("EmojiFont: cannot draw \"" + Log::Excerpt(text) + "\": " + TTF_GetError());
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

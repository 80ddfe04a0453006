#include "platform/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/engine/data_files.h"
#include "platform/engine/log.h"

namespace pi {
namespace {

// Under a data folder (platform/engine/data_files.h).
constexpr const char* kNanumDir = "fonts/truetype/nanum/";

// A font file mapped into memory (read only, shared with the file's cache pages).
struct MappedFile {
    const void* data = nullptr;
    std::size_t size = 0;
};

// Fonts stay open for the life of the process and are closed when it ends.
struct FontStore {
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    TTF_Font* emoji = nullptr;
    std::map<std::string, MappedFile> files;  // by path; kept until the fonts are gone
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
#if !defined(__EMSCRIPTEN__)
        for (auto& [path, file] : files)
            if (file.data) munmap(const_cast<void*>(file.data), file.size);
#endif
    }
};

FontStore& Store() {
    static FontStore store;
    return store;
}

// FreeType reads a face through its stream as glyphs are loaded; from a file each read
// is a seek and a read of it, an eighth of a windowed start. From a mapping of the
// file the same bytes come without a call, and every size of a face shares them.
// (The browser's files are in memory already.) A file that cannot be mapped is opened
// as a file, which also reports why it cannot be read.
TTF_Font* OpenFont(const std::string& path, int size) {
#if !defined(__EMSCRIPTEN__)
    auto [it, added] = Store().files.try_emplace(path);
    MappedFile& file = it->second;
    if (added) {
        if (const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            struct stat st {};
            if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1LL << 31)) {
                void* data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (data != MAP_FAILED) file = {data, static_cast<std::size_t>(st.st_size)};
            }
            close(fd);
        }
    }
    if (file.data)
        if (SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size)))
            return TTF_OpenFontRW(rw, 1, size);
#endif
    return TTF_OpenFont(path.c_str(), size);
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
    TTF_Font* f = OpenFont(PathOf(face), size);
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
        font = OpenFont(path, kNativeSize);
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

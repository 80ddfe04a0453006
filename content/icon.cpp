/*
 * Paints the game's icon from catalogue sprites and saves it as PNG files in several sizes. One
 * large master is drawn on first use and kept, and other sizes are scaled from it. The content has
 * to be registered before the master is drawn, which GameIcon sees to itself.
 */
#include "content/icon.h"

#include <filesystem>

#include "content/content.h"
#include "platform/render/art.h"
#include "platform/render/painter.h"
#include "platform/render/sprite_catalogue.h"

namespace pi::content {
namespace {

// The positions in MasterIcon are written for 512 px, so changing this alone would resize the tile
// but not its contents.
constexpr int kMaster = 512;

// The picture a catalogue sprite shows, cut to its region.
Image SpriteImage(const char* name) {
    const Sprite& s = SpriteCatalogue::Instance().Get(name);
    // An empty sprite gives a one-pixel image, so the icon is still built.
    if (!s) return Image(1, 1);
    if (s.rect.x == 0 && s.rect.y == 0 && s.rect.w == s.image->width() && s.rect.h == s.image->height())
        return *s.image;
    return s.image->Cropped(s.rect);
}

Image MasterIcon() {
    Image img(kMaster, kMaster);
    Painter p(img);
    const RectF tile{16, 16, kMaster - 32.0f, kMaster - 32.0f};
    const float corner = 96;
    // The sea sky of the first stage, with a sun glow behind the chief.
    p.FillRoundRect(tile, corner, Paint::Vertical(Hex(0x74C0FC), Hex(0xFFE8CC), tile.y, tile.y + tile.h));
    // Keeps the glow and sand inside the rounded tile; the sand ellipse alone spans x -74 to 586.
    p.blend = Blend::Atop;
    p.FillCircle({256, 190}, 210, Paint::Radial(Hex(0xFFF3BF, 0.9f), Hex(0xFFF3BF, 0.0f), {256, 190}, 210));
    // Sand at the bottom.
    p.FillEllipse({256, 560}, {330, 150}, Paint::Vertical(Hex(0xFFD8A8), Hex(0xF59F00), 410, 500));
    p.blend = Blend::Over;

    const Image chief = SpriteImage("chief");
    p.DrawImageCentred(chief, {256, 185}, 270);
    const Image poop = SpriteImage("poop_golden");
    const ImageDraw tilted{.rotationDeg = -12};
    p.DrawImageCentred(poop, {150, 365}, 110, tilted);
    const Image needle = SpriteImage("needle");
    p.DrawImageCentred(needle, {360, 390}, 170);
    art::Sparkle(p, {112, 300}, 16, Hex(0xFFFFFF));
    art::Sparkle(p, {410, 110}, 12, Hex(0xFFFFFF));
    // A thin rim keeps the tile readable on light and dark panels alike.
    p.StrokeRoundRect(tile, corner, 6, Paint::Solid(Hex(0x5A2320, 0.55f)));
    return img;
}

}  // namespace

Image GameIcon(int size) {
    // Must come before the static below, whose first use reads sprites from the catalogue.
    RegisterContent();
    static const Image master = MasterIcon();
    if (size == kMaster) return master;
    return Resized(master, size, size);
}

// Returns the paths written. On the first failure it sets `error` and returns an empty list,
// though files saved before that stay on disk. `error` is left untouched on success.
std::vector<std::string> WriteIcons(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + " (" + ec.message() + ")";
        return {};
    }
    std::vector<std::string> written;
    for (int size : kIconSizes) {
        const std::string path =
            (std::filesystem::path(folder) / ("poopisland-" + std::to_string(size) + ".png")).string();
        if (!GameIcon(size).SavePng(path)) {
            error = "cannot write " + path;
            return {};
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace pi::content

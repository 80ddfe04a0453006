#include "platform/render/picture_cache.h"

#include "platform/engine/app_identity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace pi {
namespace {

constexpr char kMagic[4] = {'P', 'I', 'C', '2'};  // 2: with the text margins
constexpr const char* kVersionPrefix = "art-";
// Every folder the cache makes holds this file: only such folders are ever removed, so a
// folder of someone else's that happens to be called "art-..." is left alone.
std::string MarkName() { return "baked-by-" + CurrentAppIdentity().folder; }
std::string MarkText() {
    return "Pictures baked by " + CurrentAppIdentity().name + "; a newer build of it removes this folder.\n";
}

std::string Head(const std::filesystem::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string text(count, '\0');
    in.read(text.data(), static_cast<std::streamsize>(count));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// A picture file as this cache names and writes it: 16 hex digits, ".pic" (or a ".pic.tmp" a
// killed run left), the magic first.
bool IsPictureFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (entry.symlink_status(ec).type() != std::filesystem::file_type::regular) return false;
    const std::string name = entry.path().filename().string();
    const std::size_t stem = name.find('.');
    if (stem != 16 || name.find_first_not_of("0123456789abcdef") != 16) return false;
    const std::string rest = name.substr(stem);
    return (rest == ".pic" || rest == ".pic.tmp") && Head(entry.path(), 4) == std::string(kMagic, 4);
}

// The cache's own folder: it holds the mark, or (made by a build from before the mark) nothing
// but picture files.
bool IsOurs(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::symlink_status(folder, ec).type() != std::filesystem::file_type::directory) return false;
    const std::filesystem::path mark = folder / MarkName();
    if (std::filesystem::symlink_status(mark, ec).type() == std::filesystem::file_type::regular)
        return Head(mark, MarkText().size() + 1) == MarkText();
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!IsPictureFile(entry)) return false;
        any = true;
    }
    return any && !ec;
}

// The result names files on disk: if the constants change, pictures already saved are no longer
// found.
std::uint64_t Fnv1a(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The fixed part of a file, after the magic: the name's length follows, then the name
// and the pixels.
struct Header {
    std::int32_t width, height;
    float pixelsPerUnit, pivotX, pivotY;
    std::int32_t left, top, right, bottom;              // the nine-slice borders
    std::int32_t padLeft, padTop, padRight, padBottom;  // the margins text keeps clear of
    std::uint32_t nameLength;
};

// Reads and checks a file's magic, header and name; `in` is left at the pixels.
bool ReadHeader(std::istream& in, std::string_view name, Header& h) {
    char magic[4];
    if (!in.read(magic, 4) || !std::equal(magic, magic + 4, kMagic) || !in.read(reinterpret_cast<char*>(&h), sizeof h))
        return false;
    if (h.width <= 0 || h.height <= 0 || h.width > 8192 || h.height > 8192 || h.nameLength != name.size()) return false;
    std::string stored(h.nameLength, '\0');
    return in.read(stored.data(), static_cast<std::streamsize>(stored.size())) && stored == name;
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder, const std::string& version)
    : root_(std::move(folder)), versionFolder_(root_ / (kVersionPrefix + version)) {}

std::filesystem::path PictureCache::FileOf(std::string_view name) const {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(name)));
    return versionFolder_ / (std::string(hex) + ".pic");
}

std::optional<Sprite> PictureCache::Load(std::string_view name) const {
    std::ifstream in(FileOf(name), std::ios::binary);
    Header h{};
    if (!in || !ReadHeader(in, name, h)) return std::nullopt;
    Image image(h.width, h.height);
    const auto bytes = static_cast<std::streamsize>(std::size_t(h.width) * h.height * 4);
    if (!in.read(reinterpret_cast<char*>(image.data()), bytes) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    Sprite s = Sprite::FromImage(std::move(image), std::string(name), h.pixelsPerUnit, {h.pivotX, h.pivotY});
    s.border = {h.left, h.top, h.right, h.bottom};
    s.padding = {h.padLeft, h.padTop, h.padRight, h.padBottom};
    return s;
}

bool PictureCache::Holds(std::string_view name) const {
    std::ifstream in(FileOf(name), std::ios::binary);
    Header h{};
    if (!in || !ReadHeader(in, name, h)) return false;
    const std::streamoff pixelsAt = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    return in && end - pixelsAt == static_cast<std::streamoff>(std::size_t(h.width) * h.height * 4);
}

bool PictureCache::Save(std::string_view name, const Sprite& sprite) {
    if (!sprite) return false;
    std::error_code ec;
    if (!pruned_) {
        // Only this version's folder stays: pictures of older art are never read again.
        pruned_ = true;
        for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.starts_with(kVersionPrefix) && entry.path() != versionFolder_ && IsOurs(entry.path()))
                std::filesystem::remove_all(entry.path(), ec);
        }
    }
    if (!std::filesystem::exists(versionFolder_ / MarkName(), ec)) {
        std::filesystem::create_directories(versionFolder_, ec);
        std::ofstream(versionFolder_ / MarkName(), std::ios::binary | std::ios::trunc) << MarkText();
    }
    const Image part = sprite.image->Cropped(sprite.rect);
    const Header h{part.width(),          part.height(),
                   sprite.pixelsPerUnit,  sprite.pivot.x,
                   sprite.pivot.y,        sprite.border.left,
                   sprite.border.top,     sprite.border.right,
                   sprite.border.bottom,  sprite.padding.left,
                   sprite.padding.top,    sprite.padding.right,
                   sprite.padding.bottom, static_cast<std::uint32_t>(name.size())};
    const std::filesystem::path file = FileOf(name);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        out.write(reinterpret_cast<const char*>(part.data()),
                  static_cast<std::streamsize>(std::size_t(part.width()) * part.height() * 4));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace pi

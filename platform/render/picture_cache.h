#pragma once
// Baked sprites kept on disk between runs, so a start does not bake again what the
// last one baked. One folder per version of the art, marked as the cache's own: a new
// version starts empty and the folders of older ones are removed (only those that hold
// the mark, or nothing but picture files: a folder given by the user may hold others'). A file that cannot be read whole is ignored
// (the sprite is baked again); writes go to a temporary file renamed into place.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/sprite.h"

namespace pi {

class PictureCache {
public:
    /// Pictures of art version `version` under `folder` (made when first written to).
    PictureCache(std::filesystem::path folder, const std::string& version);

    /// The sprite saved as `name`, or nothing when there is none (or it cannot be read).
    std::optional<Sprite> Load(std::string_view name) const;
    /// True when a whole picture is saved as `name` (its header read, its size checked).
    bool Holds(std::string_view name) const;
    /// Saves `sprite` (its region only) as `name`; false when it cannot be written.
    bool Save(std::string_view name, const Sprite& sprite);

    const std::filesystem::path& folder() const { return versionFolder_; }

private:
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path root_;
    std::filesystem::path versionFolder_;
    bool pruned_ = false;
};

}  // namespace pi

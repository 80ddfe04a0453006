#pragma once
// The software compositor: draws pictures straight into a 32-bit memory canvas
// (premultiplied "over" on an opaque canvas, SIMD where the CPU has it). Pictures drawn
// at another size, mirrored or turned are drawn from copies made once and kept while
// they are in use, since SDL's software blitter stretches and turns on every draw.
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/render/image.h"
#include "platform/render/render_types.h"

struct SDL_Surface;

namespace pi {

class Compositor {
public:
    /// Called before the first pixel of a draw is written; `coversCanvas` is true when the
    /// draw replaces every pixel of the canvas (a pending clear can be dropped).
    using BeforeWrite = std::function<void(bool coversCanvas)>;

    /// Draws into `canvas` (ARGB8888, not owned, kept alive by the caller).
    Compositor(SDL_Surface* canvas, BeforeWrite beforeWrite);

    /// Draws part `src` of `image` over `dst` (canvas pixels); false when the picture is
    /// too big to keep a copy of, and the caller must draw it another way.
    bool Draw(const Image& image, const RectI& src, RectF dst, const DrawOptions& o);

    /// Restricts drawing to `clip` (canvas pixels), or to the whole canvas when empty.
    void SetClip(std::optional<RectI> clip) { clip_ = clip; }

    /// Ages the kept copies: those unused for two seconds go; all when there are too many.
    void EndFrame(std::uint64_t frame);
    /// Drops the copies made from picture `imageId`.
    void Forget(std::uint64_t imageId);
    /// Drops every copy.
    void Clear() { copies_.clear(); }

    /// Copies kept now.
    std::size_t copyCount() const { return copies_.size(); }

private:
    bool BlitRotated(const Image& image, const RectI& src, RectF dst, const DrawOptions& o);
    bool BlitDirect(const Image& image, const RectI& src, RectF dst, const DrawOptions& o);

    struct CopyKey {
        std::uint64_t image;
        int sx, sy, sw, sh, w, h;
        bool flipX, flipY;
        int angle = 0;  // turned copies: clockwise, in kRotationStep degrees
        friend bool operator==(const CopyKey&, const CopyKey&) = default;
    };
    struct CopyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        Image image;
        std::uint64_t lastUsed;
    };
    /// The kept copy for `key`, made by `make` when there is none yet.
    template <class Make>
    const Image& CopyFor(const CopyKey& key, Make&& make) {
        auto it = copies_.find(key);
        if (it == copies_.end()) it = copies_.emplace(key, Copy{make(), frame_}).first;
        it->second.lastUsed = frame_;
        return it->second.image;
    }

    SDL_Surface* canvas_;
    BeforeWrite beforeWrite_;
    std::optional<RectI> clip_;
    std::unordered_map<CopyKey, Copy, CopyHash> copies_;
    std::uint64_t frame_ = 0;
};

}  // namespace pi

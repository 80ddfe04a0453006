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

    /// Draws the part `o.uv` of region `region` of `image` over `dst` (canvas pixels);
    /// false when the picture is too big to keep a copy of, and the caller must draw it
    /// another way.
    bool Draw(const Image& image, const RectI& region, RectF dst, const DrawOptions& o);

    /// Draws part `region` of `image` nine-sliced by `border` over `dst`, from a picture
    /// composed once at the drawn size; false when it is too big to keep.
    bool DrawPanel(const Image& image, const RectI& region, const Insets& border, RectF dst, Color tint,
                   float borderScale);

    /// Restricts drawing to `clip` (canvas pixels), or to the whole canvas when empty.
    void SetClip(std::optional<RectI> clip) { clip_ = clip; }

    /// Rows are blended eight pixels at a time where the CPU has AVX2 (the default); off,
    /// four at a time as on every x86-64, so tests check both ways on one machine.
    static void UseWidestRows(bool on);

    /// Ages the kept copies: those unused for two seconds go; all when there are too many.
    void EndFrame(std::uint64_t frame);
    /// Drops the copies made from picture `imageId`.
    void Forget(std::uint64_t imageId);
    /// Drops every copy.
    void Clear() {
        copies_.clear();
        DropSamples();
    }

    /// Copies kept now.
    std::size_t copyCount() const { return copies_.size(); }

private:
    bool BlitRotated(const Image& image, const RectI& src, RectF dst, const DrawOptions& o);
    /// Draws part `src` of `image` scaled, mirrored and turned by `steps` rotation steps
    /// straight from the picture (bilinear), with no copy.
    bool BlitAffine(const Image& image, const RectI& src, RectF dst, const DrawOptions& o, int steps,
                    const RectI* within = nullptr);
    /// `within`, when given, narrows the clip further.
    bool BlitDirect(const Image& image, const RectI& src, RectF dst, const DrawOptions& o,
                    const RectI* within = nullptr);

    struct CopyKey {
        std::uint64_t image;
        int sx, sy, sw, sh, w, h;
        bool flipX, flipY;
        int angle = 0;        // turned copies: clockwise, in kRotationStep degrees
        Insets border{};      // composed panels: the nine-slice borders
        int borderScale = 0;  // composed panels: the border scale in thousandths
        friend bool operator==(const CopyKey&, const CopyKey&) = default;
    };
    struct CopyHash {
        std::size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        Image image;
        std::uint64_t lastUsed;
    };
    /// True when `key` has a copy or should get one now: it was drawn in an earlier frame.
    /// A size or angle drawn for the first time may be passing (an animation), so it is
    /// drawn straight from the picture instead.
    bool Keep(const CopyKey& key);
    /// A size without a copy (see Keep): straight from the picture. When the same
    /// one is drawn again in the frame (many of one effect growing in step), it is sampled
    /// once, with the same sums, and the samples are blitted: the pixels are the same.
    bool BlitPassing(const Image& image, const RectI& src, RectF dst, const DrawOptions& o, const CopyKey& key,
                     const RectI* within);
    void DropSamples();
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
    std::unordered_map<CopyKey, std::uint64_t, CopyHash> seen_;  // frame each was first drawn without a copy
    std::unordered_map<CopyKey, Image, CopyHash>
        sampledThisFrame_;  // passing ones drawn this frame (empty: once so far)
    std::uint64_t frame_ = 0;
};

}  // namespace pi

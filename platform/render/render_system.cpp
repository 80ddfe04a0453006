/*
 * Keeps a list of registered drawables and, for each frame, gathers the visible ones, sorts them
 * and draws them through the current renderer. Render and RenderNow both go through DrawFrame and
 * then EndFrame; each first makes sure there is a renderer, because DrawFrame uses it unchecked.
 * An attached WorldClipArea limits the world layer.
 */
#include "platform/render/render_system.h"

#include <algorithm>

namespace pi {

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() {
    for (Drawable* d : drawables_) d->system_ = nullptr;
}

void RenderSystem::SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
    // Setting the owned renderer again must not destroy it; any other value, null included, does.
    if (owned_ && owned_.get() != renderer) owned_.reset();
}

Renderer* RenderSystem::CreateWindowRenderer(const WindowConfig& config) {
    auto r = Renderer::CreateWindowed(config);
    if (!r) return nullptr;
    // The previous owned renderer goes only now, so a failed creation leaves it in use.
    owned_ = std::move(r);
    renderer_ = owned_.get();
    return renderer_;
}

Renderer* RenderSystem::CreateOffscreenRenderer() {
    auto r = Renderer::CreateOffscreen();
    if (!r) return nullptr;
    owned_ = std::move(r);
    renderer_ = owned_.get();
    return renderer_;
}

void RenderSystem::Register(Drawable& d) {
    if (d.system_ == this) return;
    d.system_ = this;
    d.slot_ = drawables_.size();
    d.sequence_ = nextSequence_++;
    drawables_.push_back(&d);
}

void RenderSystem::Unregister(Drawable& d) {
    if (d.system_ != this) return;
    // Swap-remove: drawing order comes from the sort keys, not from this list.
    Drawable* last = drawables_.back();
    // With five entries, removing slot 1 moves the one in slot 4 there. If d is itself the last,
    // it is written over itself and then popped.
    drawables_[d.slot_] = last;
    last->slot_ = d.slot_;
    drawables_.pop_back();
    d.system_ = nullptr;
}

void RenderSystem::DrawFrame() {
    (void)engine_;
    Renderer& r = *renderer_;
    r.BeginFrame(clearColor);
    sorted_.clear();
    for (Drawable* d : drawables_)
        if (d->ShouldDraw()) sorted_.push_back(d);
    // Sequence numbers are unique, so ties have a fixed order although std::sort is not stable.
    std::sort(sorted_.begin(), sorted_.end(), [](const Drawable* a, const Drawable* b) {
        const int la = static_cast<int>(a->layer()), lb = static_cast<int>(b->layer());
        if (la != lb) return la < lb;
        const int oa = a->order(), ob = b->order();
        if (oa != ob) return oa < ob;
        return a->sequence_ < b->sequence_;
    });
    bool clipped = false;
    // Sorting puts the world drawables next to each other, so the clip is pushed and popped at
    // most once a frame.
    for (Drawable* d : sorted_) {
        const bool world = d->layer() == RenderLayer::World;
        if (world && !clipped && clipArea_) {
            r.PushClip(clipArea_->rect);
            clipped = true;
        } else if (!world && clipped) {
            r.PopClip();
            clipped = false;
        }
        d->Draw(r, *camera);
    }
    if (clipped) r.PopClip();
    lastDrawn_ = static_cast<int>(sorted_.size());
}

std::optional<RectF> RenderSystem::WorldClip() const {
    if (!clipArea_) return std::nullopt;
    return clipArea_->rect;
}

void WorldClipArea::OnAttach() { Engine::Current().System<RenderSystem>().clipArea_ = this; }

void WorldClipArea::OnDetach() {
    if (!Engine::HasCurrent()) return;
    // Another area may have attached since; its clip must survive this one's detaching.
    if (auto* rs = Engine::Current().FindSystem<RenderSystem>(); rs && rs->clipArea_ == this) rs->clipArea_ = nullptr;
}

void RenderSystem::Render() {
    if (!renderer_) return;
    if (!renderer_->IsWindowed() && !renderEveryFrame) return;
    DrawFrame();
    renderer_->EndFrame();
}

void RenderSystem::RenderNow() {
    if (!renderer_ && !CreateOffscreenRenderer()) return;
    DrawFrame();
    renderer_->EndFrame();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    RenderNow();
    // The renderer is still null if RenderNow could not make one.
    return renderer_ && renderer_->SaveScreenshot(path);
}

}  // namespace pi

/*
 * Simulates loading, showing and closing ads on a clock that keeps going while the game is paused.
 * Calls such as Load and Show change an ad's state and queue events; AfterUpdate later picks out
 * the due ones, and Deliver raises them on the ad. SyncViews then matches the canvas to the ads'
 * states. The client holds ads by weak pointer, so the caller owns them, and an event whose ad is
 * gone is dropped.
 */
#include "platform/ads/ad_client.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "platform/ads/ad_creatives.h"
#include "platform/engine/game_object.h"

namespace pi {
namespace {

// An object dropped from the canvas at once (it is freed at the end of the frame).
void DropView(Ref<GameObject>& view) {
    if (GameObject* g = view.get()) {
        // Hidden first, because the object itself lives on until the end of the frame.
        g->SetActive(false);
        g->world().Destroy(*g);
    }
    view = {};
}

const AdCreative& CreativeOf(const AdBase& ad) {
    const std::span<const AdCreative> all = AdCreatives();
    assert(!all.empty() && "only a load that found an advertiser shows an ad");
    const int i = ad.creativeIndex();
    return all[i >= 0 && static_cast<std::size_t>(i) < all.size() ? static_cast<std::size_t>(i) : 0];
}

}  // namespace

// The generator is seeded from settings_, which works because settings_ is declared before
// random_; swapping the two members would read an object not yet built.
AdClient::AdClient(Engine& engine) : engine_(engine), random_(settings_.seed) {}

AdClient::~AdClient() = default;

void AdClient::Configure(const AdSettings& settings) {
    settings_ = settings;
    random_.seed(settings_.seed);
}

void AdClient::Initialize(const std::string& appId) {
    initialized_ = true;
    appId_ = appId;
}

double AdClient::Now() const { return engine_.time().unscaledTime; }  // ads run on while the game is paused

double AdClient::Draw01() {
    // 53 random bits as a double in [0, 1): the same on every standard library.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

std::shared_ptr<BannerView> AdClient::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(adUnitId, size, position));
    banners_.push_back({banner, {}});
    return banner;
}

std::shared_ptr<InterstitialAd> AdClient::CreateInterstitial(const std::string& adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}

std::shared_ptr<RewardedAd> AdClient::CreateRewarded(const std::string& adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId));
}

void AdClient::Queue(AdBase& ad, EventKind kind, double delay, std::string message) {
    // A negative delay counts as 0. The serial copied here ties a load's result to the load that
    // asked for it.
    pending_.push_back({Now() + std::max(0.0, delay), ad.weak_from_this(), kind, ad.loadSerial_, std::move(message)});
}

void AdClient::Load(AdBase& ad, const AdRequest& /*request*/) {
    if (ad.weak_from_this().expired()) return;
    if (ad.state_ == AdState::Loading || ad.state_ == AdState::Showing || ad.state_ == AdState::Destroyed) return;
    ad.state_ = AdState::Loading;
    ++ad.loadSerial_;
    ++loadRequests_;
    Queue(ad, EventKind::LoadDone, settings_.loadDelaySeconds);
}

void AdClient::ShowBanner(BannerView& banner) {
    if (banner.state_ != AdState::Destroyed) banner.shown_ = true;
}

void AdClient::HideBanner(BannerView& banner) { banner.shown_ = false; }

void AdClient::DestroyBanner(BannerView& banner) {
    banner.state_ = AdState::Destroyed;
    banner.shown_ = false;
    SyncViews();
}

bool AdClient::IsLoaded(const FullScreenAd& ad) const { return ad.state_ == AdState::Loaded; }

FullScreenAd* AdClient::showing() const { return showing_.lock().get(); }

void AdClient::Show(FullScreenAd& ad) {
    const std::shared_ptr<AdBase> self = ad.weak_from_this().lock();
    if (!self) return;
    // Tested before the ad's own state, so showing the same ad twice reports that an ad is already
    // up, not that it isn't ready.
    if (showing()) {
        Queue(ad, EventKind::FailedToShow, 0, kAdAlreadyShowingMessage);
        return;
    }
    if (ad.state_ != AdState::Loaded) {
        Queue(ad, EventKind::FailedToShow, 0, kAdNotReadyMessage);
        return;
    }
    ad.state_ = AdState::Showing;
    showing_ = std::static_pointer_cast<FullScreenAd>(self);
    rewardQueued_ = false;
    // At clock 10 with a countdown of 5, a rewarded ad can close at 15; an interstitial can close
    // at once.
    closableAt_ = Now() + (ad.rewarded() ? std::max(0.0, settings_.rewardCountdownSeconds) : 0.0);
    // The overlay goes up inside the call so that no tap reaches the screen under it.
    showingView_ = BuildFullScreenView(engine_.world(), CreativeOf(ad), ad.rewarded(), [this] { CloseFullScreen(); });
    Queue(ad, EventKind::Opening, 0);
    // Comes after Opening is queued, since a countdown of 0 queues the reward right here and
    // Opening must arrive first.
    RunCountdown();
}

double AdClient::countdownLeft() const {
    FullScreenAd* ad = showing();
    if (!ad || !ad->rewarded()) return 0;
    return std::max(0.0, closableAt_ - Now());
}

void AdClient::RunCountdown() {
    FullScreenAd* ad = showing();
    if (!ad || !ad->rewarded()) return;
    const double left = closableAt_ - Now();
    // Rounds up, so 4.2 seconds shows as 5 and 0 appears only when the time is over; the small
    // tolerance keeps 3.0000000001 from showing as 4.
    const int seconds = left <= 1e-9 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
    SetCountdown(showingView_, seconds);
    if (seconds == 0 && !rewardQueued_) {
        rewardQueued_ = true;
        Queue(*ad, EventKind::EarnedReward, 0);
    }
}

bool AdClient::CloseFullScreen() {
    FullScreenAd* ad = showing();
    if (!ad) return false;
    if (ad->rewarded()) {
        // Brings the countdown up to date before judging, so a close just after it runs out isn't
        // refused, and the reward is queued ahead of Closed.
        RunCountdown();
        if (!rewardQueued_) return false;
    }
    ad->state_ = AdState::Closed;
    Queue(*ad, EventKind::Closed, 0);
    showing_.reset();
    RemoveFullScreenView();
    return true;
}

void AdClient::RemoveFullScreenView() {
    DropView(showingView_.root);
    showingView_ = {};
}

void AdClient::CompleteLoad(AdBase& ad) {
    // Both draws are taken before either test, so a failed load uses two numbers whichever way it
    // fails; a success takes a third for the creative.
    const double failDraw = Draw01();
    const double fillDraw = Draw01();
    if (failDraw < settings_.failureRate) {
        ad.state_ = AdState::FailedToLoad;
        ad.onFailedToLoad.Raise(kAdNetworkErrorMessage);
        return;
    }
    // A network with no advertisers fills nothing.
    if (fillDraw >= settings_.fillRate || AdCreatives().empty()) {
        ad.state_ = AdState::FailedToLoad;
        ad.onFailedToLoad.Raise(kAdNoFillMessage);
        return;
    }
    const auto count = static_cast<double>(AdCreatives().size());
    // With 3 creatives, a draw of 0.7 gives 2.1, cut to index 2; the min keeps the index inside
    // the list.
    ad.creative_ = std::min(static_cast<int>(Draw01() * count), static_cast<int>(count) - 1);
    ad.state_ = AdState::Loaded;
    ad.onLoaded.Raise();
}

void AdClient::Deliver(const Pending& event) {
    // Held for the whole delivery: a handler may drop its own handle to the ad.
    const std::shared_ptr<AdBase> ad = event.ad.lock();
    if (!ad) return;
    auto* fullScreen = dynamic_cast<FullScreenAd*>(ad.get());
    switch (event.kind) {
        case EventKind::LoadDone:
            // The result of a load whose banner was destroyed meanwhile is dropped here, because
            // the state is no longer Loading.
            if (ad->state_ == AdState::Loading && ad->loadSerial_ == event.serial) CompleteLoad(*ad);
            break;
        case EventKind::Opening:
            if (fullScreen) fullScreen->onOpening.Raise();
            break;
        case EventKind::FailedToShow:
            if (fullScreen) fullScreen->onFailedToShow.Raise(event.message);
            break;
        case EventKind::EarnedReward:
            if (auto* rewarded = dynamic_cast<RewardedAd*>(ad.get()))
                rewarded->onUserEarnedReward.Raise(Reward{settings_.rewardAmount, settings_.rewardType});
            break;
        case EventKind::Closed:
            if (fullScreen) fullScreen->onClosed.Raise();
            break;
    }
}

void AdClient::AfterUpdate(double /*dt*/) {
    // Runs before the due events are picked out, so a reward earned this frame is also delivered
    // this frame.
    RunCountdown();
    const double now = Now() + 1e-9;
    std::size_t keep = 0;
    // Due events move to due_ and the rest slide down in order: from due, later, due, the later
    // one ends at index 0 and keep is 1. Due events are delivered in the order they were queued,
    // not sorted by time.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].at <= now) {
            due_.push_back(std::move(pending_[i]));
        } else {
            if (keep != i) pending_[keep] = std::move(pending_[i]);
            ++keep;
        }
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(keep), pending_.end());
    // What the handlers queue now waits for the next frame.
    for (const Pending& event : due_) Deliver(event);
    due_.clear();
    SyncViews();
}

void AdClient::EndFrame() { SyncViews(); }

void AdClient::SyncViews() {
    if (const std::shared_ptr<FullScreenAd> ad = showing_.lock()) {
        // A scene load can clear the overlay while the ad is still showing. closableAt_ is left
        // alone, so the rebuilt view carries on with the time remaining.
        if (!showingView_.root) {
            showingView_ =
                BuildFullScreenView(engine_.world(), CreativeOf(*ad), ad->rewarded(), [this] { CloseFullScreen(); });
            RunCountdown();
        }
    } else if (showingView_.root) {
        RemoveFullScreenView();  // its owner dropped it while it was showing
    }

    for (BannerSlot& slot : banners_) {
        const std::shared_ptr<BannerView> banner = slot.banner.lock();
        const bool wanted = banner && banner->isVisible();
        if (wanted && !slot.view) {
            slot.view = Ref<GameObject>(
                BuildBannerView(engine_.world(), CreativeOf(*banner), banner->size(), banner->position()));
        } else if (!wanted && slot.view) {
            DropView(slot.view);
        }
    }
    // A hidden banner keeps its slot, as it may be shown again; the slot goes once its view is
    // down and the banner is released or destroyed.
    std::erase_if(banners_, [](const BannerSlot& slot) {
        const std::shared_ptr<BannerView> banner = slot.banner.lock();
        return !slot.view && (!banner || banner->state() == AdState::Destroyed);
    });
}

}  // namespace pi

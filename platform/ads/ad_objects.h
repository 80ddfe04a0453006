#pragma once
// The ads the client hands out. A handle is a shared pointer the placement owns;
// the client only watches it, so dropping the last handle releases the ad and no
// event of it is delivered afterwards. All state changes go through AdClient.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace pi {

enum class AdState {
    Created,       ///< made, no load asked for yet
    Loading,       ///< a load is under way
    Loaded,        ///< ready (a banner: on the canvas while visible)
    FailedToLoad,  ///< the last load failed
    Showing,       ///< a full-screen ad on the canvas
    Closed,        ///< a full-screen ad that was shown and closed (each shows once)
    Destroyed,     ///< a banner released by DestroyBanner
};

/// What every ad has: its unit, its state and its load events.
class AdBase : public std::enable_shared_from_this<AdBase> {
public:
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    /// The ad unit it was created for.
    const std::string& adUnitId() const { return adUnitId_; }
    /// Where it is in its life (changed only by the client).
    AdState state() const { return state_; }
    /// Index into AdCreatives() of what the last successful load brought, or -1.
    int creativeIndex() const { return creative_; }

    /// Raised when a load succeeds.
    AdEvent<> onLoaded;
    /// Raised with a message when a load fails (network error or no fill).
    AdEvent<const std::string&> onFailedToLoad;

protected:
    explicit AdBase(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

private:
    friend class AdClient;
    std::string adUnitId_;
    AdState state_ = AdState::Created;
    std::uint32_t loadSerial_ = 0;  // tells a pending load's completion from a stale one
    int creative_ = -1;
};

/// A banner strip at the top or bottom of the canvas, drawn over the UI.
class BannerView : public AdBase {
public:
    /// The size it was created with.
    AdSize size() const { return size_; }
    /// The canvas edge it sits at.
    AdPosition position() const { return position_; }
    /// Asked to be shown (the default) rather than hidden.
    bool shown() const { return shown_; }
    /// On the canvas now: loaded and shown.
    bool isVisible() const { return state() == AdState::Loaded && shown_; }

private:
    friend class AdClient;
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : AdBase(std::move(adUnitId)), size_(size), position_(position) {}
    AdSize size_;
    AdPosition position_;
    bool shown_ = true;
};

/// A full-screen ad: an overlay over everything with a close button.
class FullScreenAd : public AdBase {
public:
    /// Raised once the ad is on the canvas.
    AdEvent<> onOpening;
    /// Raised with a message when Show could not show it (not loaded, or another ad is up).
    AdEvent<const std::string&> onFailedToShow;
    /// Raised when the player has closed it.
    AdEvent<> onClosed;
    /// True for a rewarded ad (a countdown, then a reward).
    virtual bool rewarded() const = 0;

protected:
    using AdBase::AdBase;
};

/// A full-screen ad that closes at once.
class InterstitialAd final : public FullScreenAd {
public:
    bool rewarded() const override { return false; }

private:
    friend class AdClient;
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}
};

/// A full-screen ad that grants its unit's reward once it has played its countdown.
class RewardedAd final : public FullScreenAd {
public:
    /// Raised once per showing, when the countdown is over (always before onClosed).
    AdEvent<const Reward&> onUserEarnedReward;
    bool rewarded() const override { return true; }

private:
    friend class AdClient;
    explicit RewardedAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}
};

}  // namespace pi

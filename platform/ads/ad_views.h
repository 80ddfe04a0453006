#pragma once
// What the simulated ads look like on the canvas: widgets in the Overlay layer above
// every dialog, each clearly marked as an advertisement. Built and removed by AdClient.
#include <functional>

#include "platform/ads/ad_creatives.h"
#include "platform/ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace pi {

/// Canvas height of a banner strip (50 dp on the 1080 x 1920 phone).
inline constexpr float kBannerHeight = 150;
/// Sorting order of banners in the Overlay layer; full-screen ads sit above them.
inline constexpr int kBannerOrder = 30000;
inline constexpr int kFullScreenOrder = 31000;

/// The "AD · 광고" mark every ad carries.
inline constexpr const char* kAdMark = "AD · 광고";

/// Builds a banner strip "AdBanner" (it swallows taps, like a real one) and returns its root.
GameObject& BuildBannerView(World& world, const AdCreative& creative, AdSize size, AdPosition position);

/// A full-screen overlay: a backdrop that takes every tap, the advertiser, a countdown
/// line (rewarded only) and the close button "AdClose".
struct FullScreenView {
    Ref<GameObject> root;
    Ref<Text> countdown;
    Ref<Button> close;
    int shownSeconds = -1;  // what the countdown line shows now, so it is rewritten only on change
};

/// Builds the overlay ("AdInterstitial" or "AdRewarded"); the close button calls `onClose`.
FullScreenView BuildFullScreenView(World& world, const AdCreative& creative, bool rewarded,
                                   std::function<void()> onClose);

/// Shows `secondsLeft` on a rewarded overlay (0: the reward is earned) and lets the
/// close button work only at 0. Cheap when nothing changed.
void SetCountdown(FullScreenView& view, int secondsLeft);

}  // namespace pi

#include "ads/placement_support.h"

#include "platform/engine/log.h"
#include "platform/text/number_format.h"

namespace pi {

void LogRewardedAdLoaded() { Log::Write("HandleRewardedAdLoaded event received"); }

void LogRewardedAdFailedToLoad(const std::string& message) {
    Log::Write("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void LogRewardedAdOpening() { Log::Write("HandleRewardedAdOpening event received"); }

void LogRewardedAdFailedToShow(const std::string& message) {
    Log::Write("HandleRewardedAdFailedToShow event received with message: " + message);
}

void LogRewardedAdClosed() { Log::Write("HandleRewardedAdClosed event received"); }

int LogRewardAndCount(const Reward& reward) {
    Log::Write("HandleRewardedAdRewarded event received for " + FormatDouble(reward.amount) + " " + reward.type);
    return RoundHalfToEven(reward.amount);
}

void UseDefaultUnitId(std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
}

std::shared_ptr<BannerView> CreateScreenBanner(const std::string& adUnitId, AdPosition position) {
    AdClient& client = CurrentAdClient();
    std::shared_ptr<BannerView> banner = client.CreateBanner(adUnitId, AdSize::SmartBanner, position);
    client.Load(*banner, AdRequest{});
    const std::string& scene = Engine::Current().scenes().ActiveSceneName();
    Log::Write(scene);
    // The game scene keeps its screen to the game.
    if (scene == "GameScene") client.HideBanner(*banner);
    else client.ShowBanner(*banner);
    return banner;
}

std::shared_ptr<InterstitialAd> CreateExitInterstitial(const std::string& adUnitId, std::function<void()> onClosed) {
    AdClient& client = CurrentAdClient();
    std::shared_ptr<InterstitialAd> ad = client.CreateInterstitial(adUnitId);
    ad->onClosed.Subscribe(std::move(onClosed));
    client.Load(*ad, AdRequest{});
    return ad;
}

bool ShowIfLoaded(const std::shared_ptr<RewardedAd>& ad) {
    AdClient& client = CurrentAdClient();
    if (!ad || !client.IsLoaded(*ad)) return false;
    client.Show(*ad);
    return true;
}

}  // namespace pi

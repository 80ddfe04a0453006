#pragma once
// Small value types of the advertising client: where a banner sits, its size, the
// load request, the reward, and the event lists the ads raise.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pi {

class AdClient;

/// Where a banner sits on the canvas.
enum class AdPosition { Top, Bottom };

/// Banner sizes: the classic 320 x 50 banner, or the full-width smart banner.
enum class AdSize { Banner, SmartBanner };

/// A load request. The game only ever sends the default one (no keywords, no targeting).
struct AdRequest {};

/// What a rewarded ad grants: the amount and type configured for its ad unit.
struct Reward {
    double amount = 0;
    std::string type;
};

/// A list of handlers for one event of an ad. Only the client raises it, always on
/// the main thread from its frame phase, never inside the call that caused it.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Adds a handler; handlers run in the order they were added.
    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    friend class AdClient;
    // A handler may subscribe more handlers, so each one is copied before it runs and
    // handlers added meanwhile wait for the next raise. (The client keeps the ad alive
    // while it raises, so a handler may also drop its own handle to the ad.)
    void Raise(Args... args) const {
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Handler h = handlers_[i];
            if (h) h(args...);
        }
    }
    std::vector<Handler> handlers_;
};

}  // namespace pi

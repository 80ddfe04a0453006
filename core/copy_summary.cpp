#include "core/copy_summary.h"

#include <algorithm>
#include <string_view>

#include "core/progress_keys.h"

namespace pi::cloud {
namespace {

int IntOf(const RecordCopy& copy, const char* key, int fallback) {
    for (const StoreEntry& e : copy.entries)
        if (e.key == key) {
            if (const auto* n = std::get_if<std::int32_t>(&e.value)) return *n;
            if (const auto* f = std::get_if<float>(&e.value)) return static_cast<int>(*f);
        }
    return fallback;
}

}  // namespace

CopySummary SummaryOf(const RecordCopy& copy) {
    CopySummary s;
    s.stage = std::max(1, IntOf(copy, keys::POOPOO_GAMELEVEL, 1));  // as the game reads a stage below 1
    s.coins = IntOf(copy, keys::COIN_COUNT, 0);
    s.parts = IntOf(copy, keys::PARTS_COUNT, 0);
    s.when = ShownTime(copy.storedAt);
    return s;
}

std::string ShownTime(const std::string& iso) {
    // "YYYY-MM-DDTHH:MM" at the start, and a time in UTC ("Z" or an offset of zero) at the end.
    constexpr std::string_view form = "dddd-dd-ddTdd:dd";
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool fits = iso.size() >= form.size();
    for (std::size_t i = 0; fits && i < form.size(); ++i)
        fits = form[i] == 'd' ? digit(iso[i]) : (form[i] == 'T' ? iso[i] == 'T' || iso[i] == ' ' : iso[i] == form[i]);
    const bool utc = iso.ends_with("Z") || iso.ends_with("+00:00") || iso.ends_with("+00");
    if (!fits || !utc) return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

}  // namespace pi::cloud

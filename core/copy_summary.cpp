#include "core/copy_summary.h"

#include <algorithm>
#include <regex>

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
    static const std::regex form(R"((\d{4}-\d{2}-\d{2})[T ](\d{2}:\d{2})(:\d{2}(\.\d+)?)?(Z|[+-]00:?00))");
    std::smatch m;
    if (!std::regex_match(iso, m, form)) return iso;
    return m[1].str() + " " + m[2].str() + " UTC";
}

}  // namespace pi::cloud

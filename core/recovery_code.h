#pragma once
// A cloud copy's recovery code as a player reads and types it: 20 Crockford base32 characters
// shown in four groups of five ("XXXXX-XXXXX-XXXXX-XXXXX"). Typing is forgiving, as the server
// is: any case, dashes and spaces anywhere, O for 0 and I or L for 1.
#include <optional>
#include <string>
#include <string_view>

namespace pi::cloud {

inline constexpr std::size_t kCodeCharacters = 20;

/// The code in its shown form, or nullopt when `typed` is not 20 code characters.
std::optional<std::string> NormalizeRecoveryCode(std::string_view typed);

}  // namespace pi::cloud

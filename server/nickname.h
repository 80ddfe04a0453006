#pragma once
// Nicknames are shown as text and never interpreted: what reaches the table is valid UTF-8
// of at most 40 code points without a control character.
#include <optional>
#include <string>
#include <string_view>

namespace pi::server {

inline constexpr std::size_t kMaxNicknameCodePoints = 40;
/// The nickname of a replay whose record had none (the main menu's own default).
inline constexpr const char* kDefaultNickname = "MY Nickname(닉네임)";

/// Why `name` cannot be a nickname, or nullopt when it can.
std::optional<std::string> NicknameProblem(std::string_view name);

}  // namespace pi::server

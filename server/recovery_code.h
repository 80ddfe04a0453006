#pragma once
// Recovery codes: 100 random bits from the operating system's generator (OpenSSL's RAND_bytes),
// written as 20 characters of Crockford's base32 in four groups (XXXXX-XXXXX-XXXXX-XXXXX).
// The server keeps only the SHA-256 of a code's normal form.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pi::server {

inline constexpr std::size_t kRecoveryCodeChars = 20;  // of 5 bits each: 100 bits

/// A new code, as shown (with its dashes); nullopt when the system has no randomness to give.
std::optional<std::string> NewRecoveryCode();
/// The code's 20 characters as typed in any case, without dashes and spaces, O read as 0
/// and I and L as 1; nullopt when it is not a code.
std::optional<std::string> NormaliseRecoveryCode(std::string_view typed);
/// What the server keeps of a normalised code.
std::array<std::uint8_t, 32> RecoveryCodeHash(const std::string& normalised);

}  // namespace pi::server

#pragma once
// SHA-256 through OpenSSL's libcrypto.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pi::server {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes);
/// Lowercase hex of the SHA-256 (64 characters): a replay's id.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace pi::server

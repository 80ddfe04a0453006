/*
 * Hashes a byte span with a single libcrypto call and can render the digest as text; the hex form
 * builds on the raw one, so a libcrypto failure reaches callers of both as std::runtime_error.
 */
#include "server/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace pi::server {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != 32)
        throw std::runtime_error("SHA-256 failed");  // only when libcrypto itself is broken
    return digest;
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (std::uint8_t b : Sha256(bytes)) {
        // High nibble first: the byte 0x2f adds '2', then 'f'.
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

}  // namespace pi::server

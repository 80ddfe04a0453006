/*
 * Makes recovery codes, reads typed ones back and hashes them. Both directions share kAlphabet, so
 * NormaliseRecoveryCode accepts what NewRecoveryCode writes and returns it without dashes. That
 * form is the one to hash, since a dash or a small letter would change the result.
 */
#include "server/recovery_code.h"

#include <openssl/rand.h>

#include <span>

#include "server/sha256.h"

namespace pi::server {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

std::optional<std::string> NewRecoveryCode() {
    std::array<std::uint8_t, 13> random{};  // 104 bits, of which the first 100 are used
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) return std::nullopt;
    std::string code;
    for (std::size_t i = 0; i < kRecoveryCodeChars; ++i) {
        unsigned value = 0;
        // Bits are read from the highest of each byte down: character 1 takes bits 5 to 9, the low
        // three of byte 0 and the top two of byte 1.
        for (std::size_t bit = i * 5; bit < i * 5 + 5; ++bit)
            value = (value << 1) | ((random[bit / 8] >> (7 - bit % 8)) & 1u);
        if (i > 0 && i % 5 == 0) code += '-';
        code += kAlphabet[value];
    }
    return code;
}

std::optional<std::string> NormaliseRecoveryCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        // U has no digit to stand for it and is refused, as is a 21st character.
        if (kAlphabet.find(c) == std::string_view::npos || code.size() == kRecoveryCodeChars) return std::nullopt;
        code += c;
    }
    if (code.size() != kRecoveryCodeChars) return std::nullopt;
    return code;
}

std::array<std::uint8_t, 32> RecoveryCodeHash(const std::string& normalised) {
    return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(normalised.data()), normalised.size()));
}

}  // namespace pi::server

/*
 * Decides whether a name can be a nickname, and says why when it cannot. NicknameProblem walks the
 * bytes one code point at a time through DecodeUtf8, which moves the position on, and stops at the
 * first problem. An empty name has none.
 */
#include "server/nickname.h"

#include <cstdint>
#include <cstdio>

namespace pi::server {
namespace {

// Decodes one UTF-8 sequence at `at`; false for anything but the shortest form of a
// scalar value (no surrogates, nothing past U+10FFFF).
bool DecodeUtf8(std::string_view s, std::size_t& at, std::uint32_t& cp) {
    // char may be signed: without the cast a byte such as 0xC3 could turn negative and pass for
    // ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        cp = lead;
        ++at;
        return true;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, cp = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, cp = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (at + length > s.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return false;
        // Each following byte adds six bits: C3 A9 starts from 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (byte(at + i) & 0x3f);
    }
    // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is refused.
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    // `at` moves only on success, so the caller's message names the byte where the bad sequence
    // starts.
    at += length;
    return true;
}

// Unicode's control characters (Cc): C0, DEL and C1.
bool IsControl(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f); }

}  // namespace

std::optional<std::string> NicknameProblem(std::string_view name) {
    std::size_t at = 0, count = 0;
    while (at < name.size()) {
        std::uint32_t cp = 0;
        if (!DecodeUtf8(name, at, cp)) return "the nickname is not valid UTF-8 (at byte " + std::to_string(at) + ")";
        if (IsControl(cp)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            return std::string("the nickname holds a control character (") + code + ")";
        }
        if (++count > kMaxNicknameCodePoints)
            return "the nickname is longer than " + std::to_string(kMaxNicknameCodePoints) + " characters";
    }
    return std::nullopt;
}

}  // namespace pi::server

/*
 * Reduces a typed code to its bare characters, refusing bad ones on the way, then groups them into
 * the one shown form.
 */
#include "core/recovery_code.h"

#include <cctype>

namespace pi::cloud {

std::optional<std::string> NormalizeRecoveryCode(std::string_view typed) {
    constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";  // Crockford: no I, L, O, U
    std::string code;
    for (const char raw : typed) {
        if (raw == '-' || raw == ' ') continue;
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
        if (c == 'O') c = '0';
        if (c == 'I' || c == 'L') c = '1';
        // The length is tested before appending, so a 21st code character is refused at once,
        // while dashes and spaces after the 20th still pass.
        if (alphabet.find(c) == std::string_view::npos || code.size() == kCodeCharacters) return std::nullopt;
        code += c;
    }
    if (code.size() != kCodeCharacters) return std::nullopt;
    std::string shown;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 5 == 0) shown += '-';
        shown += code[i];
    }
    return shown;
}

}  // namespace pi::cloud

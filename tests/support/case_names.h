#pragma once
// Names for the cases of parameterised tests, so that ctest lists what each case is
// (and the same name in every build) instead of the bytes of its parameter.
#include <cstdio>
#include <string>
#include <string_view>

namespace pi::test {

/// `text` as a test name part: ASCII letters and digits kept, every other run of
/// characters one underscore, none at the ends ("a\nb c" -> "a_b_c"; Korean drops out).
inline std::string CaseName(std::string_view text) {
    std::string out;
    bool gap = false;
    for (const char ch : text) {
        const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!keep) {
            gap = !out.empty();
            continue;
        }
        if (gap) out += '_';
        gap = false;
        out += ch;
    }
    return out.empty() ? "none" : out;
}

/// A number as a name part: "-5.3" -> "minus5_3", "0.25" -> "0_25".
inline std::string NumberName(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    std::string out;
    for (const char* p = buf; *p; ++p) {
        if (*p == '-') out += "minus";
        else if (*p == '.') out += '_';
        else if (*p == '+') continue;
        else out += *p;
    }
    return out;
}

/// The code points of a UTF-8 text: "💩" -> "U1F4A9", a sequence joined by underscores.
inline std::string CodePointsName(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        unsigned cp = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(extra) + 1;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%sU%X", out.empty() ? "" : "_", cp);
        out += buf;
    }
    return out;
}

/// "Case<index>_<name>": for tables whose rows may share a natural name.
inline std::string Numbered(std::size_t index, const std::string& name) {
    return "Case" + std::to_string(index) + "_" + name;
}

}  // namespace pi::test

#include "gfx/font_text.h"

#include <cstdint>

namespace {

// U+00C0 to U+00FF, one entry each: the ASCII letters drawn for it.
const char* const latinLetters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y",
};

const char* lettersFor(uint32_t code) {
    if (code >= 0xC0 && code <= 0xFF) return latinLetters[code - 0xC0];
    switch (code) {
        case 0xA0: return " ";
        case 0xA1: return "!";
        case 0xAB: case 0xBB: case 0x201C: case 0x201D: case 0x201E: return "\"";
        case 0xBF: return "?";
        case 0x152: return "OE";
        case 0x153: return "oe";
        case 0x2018: case 0x2019: return "'";
        case 0x2013: case 0x2014: return "-";
        case 0x2026: return "...";
        default: return "?";
    }
}

}  // namespace

std::string fontText(const std::string& utf8) {
    std::string drawn;
    drawn.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            drawn += lead >= 0x20 && lead < 0x7F ? static_cast<char>(lead) : '?';
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        uint32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        bool whole = length > 0 && i + length <= utf8.size();
        for (int k = 1; whole && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        drawn += whole ? lettersFor(code) : "?";
        i += whole ? length : 1;
    }
    return drawn;
}

/*
 * Unscrambles Dat strings byte by byte, writing straight into the caller's buffer so repeated
 * calls reuse its capacity.
 */
#include "data/scramble.h"

namespace dunel {

void AppendUnscrambled(std::string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (const char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        int mapped = c;
        // Bytes 0 and 255 pass unchanged, and the two ranges swap into each other, so applying it
        // twice restores the text.
        if (c >= 1 && c <= 127) mapped = c + kScrambleConstant;
        else if (c >= 128 && c <= 254) mapped = c - kScrambleConstant;
        *to++ = static_cast<char>(mapped);
    }
}

std::string UnscrambleText(std::string_view text) {
    std::string out;
    AppendUnscrambled(text, out);
    return out;
}

}  // namespace dunel

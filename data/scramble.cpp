#include "data/scramble.h"

namespace dunel {

std::string UnscrambleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        int mapped = c;
        if (c >= 1 && c <= 127) mapped = c + kScrambleConstant;
        else if (c >= 128 && c <= 254) mapped = c - kScrambleConstant;
        out.push_back(static_cast<char>(mapped));
    }
    return out;
}

}  // namespace dunel

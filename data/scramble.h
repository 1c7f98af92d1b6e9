// The fixed character substitution of every string stored in the Dat files. The same routine scrambles
// and unscrambles: codes 1..127 move up by K, codes 128..254 move down by K, 0 and 255 stay.
#pragma once

#include <string>
#include <string_view>

namespace dunel {

inline constexpr int kScrambleConstant = 127;

std::string UnscrambleText(std::string_view text);
// The same appended to `out`, which keeps its capacity between calls.
void AppendUnscrambled(std::string_view text, std::string& out);

}  // namespace dunel

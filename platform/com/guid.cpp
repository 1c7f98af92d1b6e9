/*
 * Converts Guids to and from the 38-character braced form. Parsing checks the length, braces and
 * dash positions before reading any digit, so every hex read stays inside the text.
 */
#include "platform/com/guid.h"

#include <cstdio>

namespace dunel::com {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// `digits` hex digits at `text[pos]`.
std::optional<std::uint64_t> ReadHex(std::string_view text, std::size_t pos, std::size_t digits) {
    std::uint64_t value = 0;
    // At most eight digits are read per call, so the 64-bit sum cannot overflow. Any non-hex
    // character fails the whole field.
    for (std::size_t i = 0; i < digits; ++i) {
        const int d = HexValue(text[pos + i]);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return value;
}

}  // namespace

std::string GuidToString(const Guid& g) {
    // Thirty-eight characters plus the terminating zero.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

std::optional<Guid> ParseGuid(std::string_view text) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return std::nullopt;
    Guid g;
    const auto d1 = ReadHex(text, 1, 8);
    const auto d2 = ReadHex(text, 10, 4);
    const auto d3 = ReadHex(text, 15, 4);
    if (!d1 || !d2 || !d3) return std::nullopt;
    g.data1 = static_cast<std::uint32_t>(*d1);
    g.data2 = static_cast<std::uint16_t>(*d2);
    g.data3 = static_cast<std::uint16_t>(*d3);
    // These are the offsets of the eight byte pairs: two after the dash at 19, and six after the
    // dash at 24. The pair at 35 ends at 36, just before the closing brace.
    static constexpr std::size_t kBytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto b = ReadHex(text, kBytePositions[i], 2);
        if (!b) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(*b);
    }
    return g;
}

}  // namespace dunel::com

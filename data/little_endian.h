// Little-endian reads and writes of the fixed-size numbers stored in the Dat files.
#pragma once

#include <cstdint>
#include <cstring>

namespace dunel::le {

inline int16_t ReadInt16(const unsigned char* p) {
    // Byte 0 is the low byte; going through uint16_t makes the bytes 0xFF 0xFF read as -1.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

inline int32_t ReadInt32(const unsigned char* p) {
    // Each byte is widened before shifting, so byte 3 lands in the top bits without signed
    // overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

inline double ReadDouble(const unsigned char* p) {
    uint64_t bits = 0;
    // Builds the 64-bit pattern from byte 7 down to byte 0, then memcpy reinterprets it as a
    // double.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void WriteInt16(unsigned char* p, int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    // Written through its unsigned form, the inverse of ReadInt16: -1 writes 0xFF 0xFF.
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

inline void WriteInt32(unsigned char* p, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

inline void WriteDouble(unsigned char* p, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Same byte order as ReadDouble, so a value written here reads back bit for bit.
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

}  // namespace dunel::le

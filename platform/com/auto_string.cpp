/*
 * Builds, frees and reads length-prefixed strings. One malloc block holds a 32-bit length, the
 * bytes and a zero. Callers get a pointer just past the length, so the text also reads as a C
 * string.
 */
#include "platform/com/auto_string.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace dunel::com {

namespace {
constexpr std::size_t kPrefix = sizeof(std::uint32_t);
}

AutoString AllocAutoString(std::string_view text) {
    // Rejects any text whose length, prefix and terminator together would not fit in 32 bits.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - kPrefix - 1) return nullptr;
    auto* block = static_cast<char*>(std::malloc(kPrefix + text.size() + 1));
    if (!block) return nullptr;
    const auto length = static_cast<std::uint32_t>(text.size());
    std::memcpy(block, &length, kPrefix);
    if (!text.empty()) std::memcpy(block + kPrefix, text.data(), text.size());
    block[kPrefix + text.size()] = '\0';
    return block + kPrefix;
}

void FreeAutoString(AutoString text) {
    if (text) std::free(text - kPrefix);
}

std::uint32_t AutoStringLength(AutoString text) {
    if (!text) return 0;
    std::uint32_t length;
    std::memcpy(&length, text - kPrefix, kPrefix);
    return length;
}

std::string_view AutoStringView(AutoString text) {
    return text ? std::string_view(text, AutoStringLength(text)) : std::string_view();
}

}  // namespace dunel::com

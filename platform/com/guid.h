// 128-bit identifiers of classes, interfaces and type libraries.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dunel::com {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    constexpr bool operator==(const Guid&) const = default;
};

// "{9B063671-B1BD-4FA3-8E43-1A51523D4C02}": braces, upper-case hex, the registry's form.
std::string GuidToString(const Guid& guid);
// The same form, hex digits of either case; nothing for anything else.
std::optional<Guid> ParseGuid(std::string_view text);

}  // namespace dunel::com

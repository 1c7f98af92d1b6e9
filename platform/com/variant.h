// Variants: the tagged values of late-bound calls. A variant holding a string owns it; VariantClear
// frees it. Variants are plain data so that they cross between a client and a server library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/auto_string.h"
#include "platform/com/result.h"

namespace dunel::com {

// Automation booleans: true is -1, false is 0.
using VariantBool = std::int16_t;
inline constexpr VariantBool VARIANT_TRUE = -1;
inline constexpr VariantBool VARIANT_FALSE = 0;

enum class VarType : std::uint16_t { Empty = 0, Int16 = 2, Int32 = 3, String = 8, Bool = 11 };

struct Variant {
    VarType type = VarType::Empty;
    union {
        std::int16_t int16Value;
        std::int32_t int32Value = 0;
        VariantBool boolValue;
        AutoString stringValue;
    };
};

Variant IntVariant(std::int32_t value);
Variant BoolVariant(VariantBool value);
// A variant owning a new string; E_OUTOFMEMORY through `hr` when the string cannot be made.
Variant StringVariant(std::string_view text, HRESULT* hr = nullptr);

// Frees what the variant owns and leaves it empty.
void VariantClear(Variant& v);

// The argument conversions of a late-bound call. Integers take 16- and 32-bit integers and booleans;
// booleans take booleans as they are (any bit pattern) and integers as true when not 0; strings take
// strings only. Anything else is DISP_E_TYPEMISMATCH.
HRESULT VariantToInt(const Variant& v, std::int32_t& out);
HRESULT VariantToBool(const Variant& v, VariantBool& out);
HRESULT VariantToString(const Variant& v, std::string& out);

}  // namespace dunel::com

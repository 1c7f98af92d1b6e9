/*
 * Builds variants of each kind, frees the string a variant owns, and converts variants to the
 * types that late-bound arguments need. Each conversion writes `out` only when it succeeds, so a
 * mismatch leaves `out` as it was.
 */
#include "platform/com/variant.h"

namespace dunel::com {

Variant IntVariant(std::int32_t value) {
    Variant v;
    v.type = VarType::Int32;
    v.int32Value = value;
    return v;
}

Variant BoolVariant(VariantBool value) {
    Variant v;
    v.type = VarType::Bool;
    v.boolValue = value;
    return v;
}

Variant StringVariant(std::string_view text, HRESULT* hr) {
    Variant v;
    AutoString s = AllocAutoString(text);
    // A null string counts as a failure only for non-empty text. For empty text, the variant
    // becomes a String holding whatever AllocAutoString returned.
    if (!s && !text.empty()) {
        if (hr) *hr = E_OUTOFMEMORY;
        // On failure the variant is still Empty, so clearing it frees nothing.
        return v;
    }
    v.type = VarType::String;
    v.stringValue = s;
    if (hr) *hr = S_OK;
    return v;
}

void VariantClear(Variant& v) {
    if (v.type == VarType::String) FreeAutoString(v.stringValue);
    v.type = VarType::Empty;
    // Zeroing the widest integer member overwrites bytes that a freed string pointer occupied.
    v.int32Value = 0;
}

HRESULT VariantToInt(const Variant& v, std::int32_t& out) {
    switch (v.type) {
        case VarType::Int16: out = v.int16Value; return S_OK;
        case VarType::Int32: out = v.int32Value; return S_OK;
        // A boolean keeps its raw value: VARIANT_TRUE becomes -1, not 1.
        case VarType::Bool: out = v.boolValue; return S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT VariantToBool(const Variant& v, VariantBool& out) {
    switch (v.type) {
        case VarType::Bool: out = v.boolValue; return S_OK;
        // Any nonzero integer becomes VARIANT_TRUE; for example, 5 gives -1.
        case VarType::Int16: out = v.int16Value ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        case VarType::Int32: out = v.int32Value ? VARIANT_TRUE : VARIANT_FALSE; return S_OK;
        default: return DISP_E_TYPEMISMATCH;
    }
}

HRESULT VariantToString(const Variant& v, std::string& out) {
    if (v.type != VarType::String) return DISP_E_TYPEMISMATCH;
    // The text is copied into `out`, and the variant keeps owning its string.
    out = AutoStringView(v.stringValue);
    return S_OK;
}

}  // namespace dunel::com

/*
 * Serves late-bound calls from an interface description. Names resolve to dispatch ids by a
 * case-insensitive comparison. InvokeDescribed finds the member by its id, checks the argument
 * count and converts each argument to its declared type in a fixed array. It then calls the
 * member's invoker and hands the value to the caller, or frees it when no result is wanted.
 */
#include "platform/com/type_library.h"

#include <array>

namespace dunel::com {

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII capitals are lowered (for example 'N' + 32 is 'n'), so "Name" matches "NAME".
        // Other bytes are compared as they are.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

HRESULT ConvertArgument(const Variant& in, AutomationType type, Variant& out) {
    switch (type) {
        case AutomationType::Int:
            out.type = VarType::Int32;
            return VariantToInt(in, out.int32Value);
        case AutomationType::Bool:
            out.type = VarType::Bool;
            return VariantToBool(in, out.boolValue);
        case AutomationType::String:
            if (in.type != VarType::String) return DISP_E_TYPEMISMATCH;
            out = in;  // borrowed: the caller keeps owning it
            return S_OK;
    }
    // Reached only for an AutomationType value outside the three cases above.
    return DISP_E_TYPEMISMATCH;
}

// Our members take at most a handful of arguments.
constexpr std::size_t kMaxArguments = 8;

}  // namespace

HRESULT FindMemberId(const InterfaceDescription& description, std::string_view name, DispId* id) {
    if (!id) return E_POINTER;
    for (const MemberDescription& m : description.members) {
        if (SameNameIgnoringCase(m.name, name)) {
            *id = m.id;
            return S_OK;
        }
    }
    *id = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT InvokeDescribed(const InterfaceDescription& description, IDispatch* self, DispId member,
                        const DispParams& params, Variant* result, std::uint32_t* argumentError) {
    const MemberDescription* m = nullptr;
    // The loop does not stop at a match, so when two members share an id, the later one is used.
    for (const MemberDescription& candidate : description.members)
        if (candidate.id == member) m = &candidate;
    if (!m) return DISP_E_MEMBERNOTFOUND;
    // The count must equal the declared inputs exactly. A member declaring more than kMaxArguments
    // inputs is refused even when the count matches.
    if (params.count != m->inputs.size() || m->inputs.size() > kMaxArguments) return DISP_E_BADPARAMCOUNT;
    if (params.count > 0 && !params.arguments) return E_POINTER;

    std::array<Variant, kMaxArguments> converted{};
    for (std::uint32_t i = 0; i < params.count; ++i) {
        if (const HRESULT hr = ConvertArgument(params.arguments[i], m->inputs[i].type, converted[i]); Failed(hr)) {
            // The index is the argument's position as passed: a failure on the third argument
            // reports 2.
            if (argumentError) *argumentError = i;
            return hr;
        }
    }
    Variant value;
    const HRESULT hr = m->invoke(self, converted.data(), &value);
    // With no result wanted, the value is cleared so that a returned string is freed.
    if (result) *result = value;
    else VariantClear(value);
    return hr;
}

}  // namespace dunel::com

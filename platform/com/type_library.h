// Type-library descriptions: what a server says about its classes and dual interfaces. Dispatch by name
// and by id is served from them, and self-registration records them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/com/interfaces.h"

namespace dunel::com {

enum class AutomationType { Int, Bool, String };

struct ParameterDescription {
    const char* name;
    AutomationType type;
};

// Calls the member on `self` with arguments already converted to the declared types; writes the
// out-retval value into `result` and returns the member's result code.
using MemberInvoker = HRESULT (*)(IDispatch* self, const Variant* arguments, Variant* result);

struct MemberDescription {
    DispId id;
    const char* name;
    const char* helpString;
    std::vector<ParameterDescription> inputs;
    ParameterDescription result;  // the out, retval argument
    MemberInvoker invoke;
};

struct InterfaceDescription {
    const char* name;
    Guid iid;
    const char* helpString;
    std::vector<MemberDescription> members;  // in slot order after IDispatch's seven
};

struct CoclassDescription {
    const char* name;
    Guid clsid;
    const char* helpString;
    const InterfaceDescription* defaultInterface;
};

struct TypeLibraryDescription {
    const char* name;
    Guid libid;
    const char* helpString;
    std::uint16_t majorVersion;
    std::uint16_t minorVersion;
    std::uint32_t localeId;
    std::vector<const char*> imports;
    std::vector<const CoclassDescription*> coclasses;
    std::vector<const InterfaceDescription*> interfaces;
};

// The member's dispatch id, or DISP_E_UNKNOWNNAME with DISPID_UNKNOWN.
HRESULT FindMemberId(const InterfaceDescription& description, std::string_view name, DispId* id);

// Checks the member and its arguments against the description, converts the arguments and calls it.
HRESULT InvokeDescribed(const InterfaceDescription& description, IDispatch* self, DispId member,
                        const DispParams& params, Variant* result, std::uint32_t* argumentError);

}  // namespace dunel::com

// The interfaces every component shares: reference counting and interface queries, class factories,
// late binding by member name, and the error-information query. Objects are C++ objects whose virtual
// tables are the contract between a client and a server library built by the same compiler.
#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/variant.h"

namespace dunel::com {

struct InterfaceDescription;

// Interfaces are never deleted through; an object deletes itself when its last reference goes.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    // `outer` aggregates the new object; it must then ask for IUnknown.
    virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    // Keeps the server library loaded while locked.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

using DispId = std::int32_t;
inline constexpr DispId DISPID_UNKNOWN = -1;

// The arguments of a late-bound call, first argument first.
struct DispParams {
    const Variant* arguments = nullptr;
    std::uint32_t count = 0;
};

class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
    // The description of the interface (index 0); it stays valid while the object's library is loaded.
    virtual HRESULT GetTypeInfo(std::uint32_t index, const InterfaceDescription** info) = 0;
    // The dispatch id of a member, its name compared without regard to letter case.
    virtual HRESULT GetIdOfName(const char* name, DispId* id) = 0;
    // Calls a member. `result` receives its value, owned by the caller, even when the member fails;
    // `argumentError` receives the index of an argument of the wrong type.
    virtual HRESULT Invoke(DispId member, const DispParams& params, Variant* result, std::uint32_t* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

class ISupportErrorInfo : public IUnknown {
public:
    // S_OK when failures of interface `iid` may set error information, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(const Guid& iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};

inline constexpr Guid IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid IID_ISupportErrorInfo{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

// The exports of an in-process server library.
extern "C" {
using DllCanUnloadNowFunction = HRESULT (*)();
using DllGetClassObjectFunction = HRESULT (*)(const Guid* clsid, const Guid* iid, void** object);
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();
}

}  // namespace dunel::com

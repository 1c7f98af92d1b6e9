// Reference counting, interface queries and aggregation for the objects of a server library.
//
// A class derives from ServerObjectOf<its interfaces...> and answers FindInterface for its own
// interfaces; IUnknown is answered here. When the object is aggregated, every interface's
// QueryInterface, AddRef and Release go to the outer object, and the outer object holds the object
// through InnerUnknown().
#pragma once

#include <atomic>
#include <cstdint>
#include <new>

#include "platform/com/interfaces.h"
#include "platform/com/server_module.h"
#include "platform/com/type_library.h"

namespace dunel::com {

class ServerObject {
public:
    ServerObject(const ServerObject&) = delete;
    ServerObject& operator=(const ServerObject&) = delete;

    // The object's own IUnknown, which never delegates.
    IUnknown* InnerUnknown() { return &inner_; }

protected:
    ServerObject(IUnknown* outer, ServerModule& module);
    virtual ~ServerObject();

    // The object's interface `iid` (not IUnknown), or nullptr.
    virtual void* FindInterface(const Guid& iid) = 0;

    HRESULT OuterQueryInterface(const Guid& iid, void** object) { return outer_->QueryInterface(iid, object); }
    std::uint32_t OuterAddRef() { return outer_->AddRef(); }
    std::uint32_t OuterRelease() { return outer_->Release(); }
    ServerModule& Module() { return module_; }

private:
    class Inner final : public IUnknown {
    public:
        explicit Inner(ServerObject& owner) : owner_(owner) {}
        HRESULT QueryInterface(const Guid& iid, void** object) override;
        std::uint32_t AddRef() override;
        std::uint32_t Release() override;

    private:
        ServerObject& owner_;
    };

    Inner inner_;
    IUnknown* outer_;
    ServerModule& module_;
    std::atomic<std::uint32_t> references_{0};
};

template <class... Interfaces>
class ServerObjectOf : public Interfaces..., public ServerObject {
public:
    HRESULT QueryInterface(const Guid& iid, void** object) override { return OuterQueryInterface(iid, object); }
    std::uint32_t AddRef() override { return OuterAddRef(); }
    std::uint32_t Release() override { return OuterRelease(); }

protected:
    using ServerObject::ServerObject;
};

// IDispatch of a dual interface, served from its description.
template <class DualInterface, const InterfaceDescription& (*Describe)()>
class DescribedDispatch : public DualInterface {
public:
    HRESULT GetTypeInfoCount(std::uint32_t* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(std::uint32_t index, const InterfaceDescription** info) override {
        if (!info) return E_POINTER;
        if (index != 0) return DISP_E_BADINDEX;
        *info = &Describe();
        return S_OK;
    }
    HRESULT GetIdOfName(const char* name, DispId* id) override {
        if (!name) return E_POINTER;
        return FindMemberId(Describe(), name, id);
    }
    HRESULT Invoke(DispId member, const DispParams& params, Variant* result, std::uint32_t* argumentError) override {
        return InvokeDescribed(Describe(), this, member, params, result, argumentError);
    }
};

// Makes an object of class T (constructed from the outer object and the module) and hands out its
// interface `iid`: the class factories' CreateInstance.
template <class T>
HRESULT CreateServerObject(IUnknown* outer, const Guid& iid, void** object, ServerModule& module) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    T* created = new (std::nothrow) T(outer, module);
    if (!created) return E_OUTOFMEMORY;
    IUnknown* inner = created->InnerUnknown();
    inner->AddRef();
    const HRESULT hr = inner->QueryInterface(iid, object);
    inner->Release();  // the object goes when the query failed
    return hr;
}

}  // namespace dunel::com

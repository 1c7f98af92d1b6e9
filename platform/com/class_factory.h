// The class factory of one class of a server library. Each factory is an object of the module, so
// the library stays loaded while a client holds one.
#pragma once

#include "platform/com/server_object.h"

namespace dunel::com {

template <class T>
class ClassFactory final : public ServerObjectOf<IClassFactory> {
public:
    ClassFactory(IUnknown* outer, ServerModule& module) : ServerObjectOf<IClassFactory>(outer, module) {}

    HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override {
        return CreateServerObject<T>(outer, iid, object, Module());
    }
    HRESULT LockServer(bool lock) override {
        if (lock) Module().Lock();
        else Module().Unlock();
        return S_OK;
    }

private:
    void* FindInterface(const Guid& iid) override {
        return iid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
    }
};

// DllGetClassObject for class T.
template <class T>
HRESULT GetClassFactory(const Guid& iid, void** object, ServerModule& module) {
    return CreateServerObject<ClassFactory<T>>(nullptr, iid, object, module);
}

}  // namespace dunel::com

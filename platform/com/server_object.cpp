/*
 * Ties each server object's lifetime to its reference count and to its module's object count. The
 * inner IUnknown counts the references and deletes the whole object when the count reaches zero.
 * Without an outer object, outer_ points at that inner IUnknown, so the interface calls end there
 * too.
 */
#include "platform/com/server_object.h"

namespace dunel::com {

ServerObject::ServerObject(IUnknown* outer, ServerModule& module)
    : inner_(*this), outer_(outer ? outer : &inner_), module_(module) {
    module_.ObjectCreated();
}

ServerObject::~ServerObject() { module_.ObjectDestroyed(); }

HRESULT ServerObject::Inner::QueryInterface(const Guid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = owner_.FindInterface(iid);
    if (!*object) return E_NOINTERFACE;
    owner_.outer_->AddRef();  // what the interface's own AddRef does
    return S_OK;
}

std::uint32_t ServerObject::Inner::AddRef() { return ++owner_.references_; }

std::uint32_t ServerObject::Inner::Release() {
    const std::uint32_t left = --owner_.references_;
    // Deletes through the virtual destructor, which also lowers the module's object count.
    if (left == 0) delete &owner_;
    return left;
}

}  // namespace dunel::com

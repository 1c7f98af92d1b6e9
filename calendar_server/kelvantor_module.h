// The module of the calendar server: its object and lock counts and what its four exports do.
#pragma once

#include <string>

#include "platform/com/guid.h"
#include "platform/com/server_module.h"
#include "platform/registry_store.h"

namespace dunel::kelvantor {

com::ServerModule& KelvantorModule();

// S_FALSE while objects (class factories included) or server locks exist, else S_OK.
com::HRESULT KelvantorCanUnloadNow();
// The class factory of Converter or Calendar; CLASS_E_CLASSNOTAVAILABLE for any other class.
com::HRESULT KelvantorGetClassObject(const com::Guid* clsid, const com::Guid* iid, void** object);
// Both classes and the type library, with `modulePath` as the library's full path.
com::HRESULT KelvantorRegisterServer(const std::string& modulePath, const RegistryStore& store);
com::HRESULT KelvantorUnregisterServer(const std::string& modulePath, const RegistryStore& store);

}  // namespace dunel::kelvantor

// The four exports of libKelvantor.so; everything else in the library is hidden (kelvantor.map).
#include "calendar_server/kelvantor_module.h"
#include "platform/com/self_registration.h"

using dunel::com::Guid;
using dunel::com::HRESULT;

extern "C" {

[[gnu::visibility("default")]] HRESULT DllCanUnloadNow() { return dunel::kelvantor::KelvantorCanUnloadNow(); }

[[gnu::visibility("default")]] HRESULT DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) {
    return dunel::kelvantor::KelvantorGetClassObject(clsid, iid, object);
}

[[gnu::visibility("default")]] HRESULT DllRegisterServer() {
    const std::string path = dunel::com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    if (path.empty()) return dunel::com::E_UNEXPECTED;
    return dunel::kelvantor::KelvantorRegisterServer(path, dunel::RegistryStore::ForUser());
}

// Removes what registration wrote; it answers S_OK whatever the store said.
[[gnu::visibility("default")]] HRESULT DllUnregisterServer() {
    const std::string path = dunel::com::ModulePathOf(reinterpret_cast<const void*>(&DllUnregisterServer));
    dunel::kelvantor::KelvantorUnregisterServer(path, dunel::RegistryStore::ForUser());
    return dunel::com::S_OK;
}

}

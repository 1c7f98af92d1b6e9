/*
 * Holds the calendar server's single module object and implements what its exports do. That covers
 * the class-object lookup for the two classes, the unload test, and registration and removal
 * through the shared registration description.
 */
#include "calendar_server/kelvantor_module.h"

#include "calendar_server/calendar.h"
#include "calendar_server/converter.h"
#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/kelvantor_type_library.h"
#include "platform/com/class_factory.h"
#include "platform/message_service.h"

namespace dunel::kelvantor {

com::ServerModule& KelvantorModule() {
    // The module is built on first call and kept for the life of the process, so every factory and
    // object counts against the same module.
    static com::ServerModule module;
    return module;
}

com::HRESULT KelvantorCanUnloadNow() { return KelvantorModule().CanUnloadNow(); }

com::HRESULT KelvantorGetClassObject(const com::Guid* clsid, const com::Guid* iid, void** object) {
    // The out pointer is cleared before the argument checks, so every failure leaves it null.
    if (!object) return com::E_POINTER;
    *object = nullptr;
    if (!clsid || !iid) return com::E_INVALIDARG;
    if (*clsid == CLSID_Converter) return com::GetClassFactory<Converter>(*iid, object, KelvantorModule());
    if (*clsid == CLSID_Calendar) return com::GetClassFactory<Calendar>(*iid, object, KelvantorModule());
    return com::CLASS_E_CLASSNOTAVAILABLE;
}

com::HRESULT KelvantorRegisterServer(const std::string& modulePath, const RegistryStore& store) {
    std::string error;
    const com::HRESULT hr = com::RegisterServer(KelvantorRegistration(), modulePath, store, &error);
    // The result code alone cannot say which file failed; inside the library the message service is
    // its own and writes to standard error, which the registrar shows.
    if (com::Failed(hr)) ShowMessage("Kelvantor cannot be registered: " + error, MessageIcon::Critical);
    // The failing result is returned unchanged after the message.
    return hr;
}

com::HRESULT KelvantorUnregisterServer(const std::string& modulePath, const RegistryStore& store) {
    return com::UnregisterServer(KelvantorRegistration(), modulePath, store);
}

}  // namespace dunel::kelvantor

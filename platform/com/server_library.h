// Server libraries as a client loads them: opened once per process with dlopen (RTLD_NOW), kept while
// their DllCanUnloadNow says no, and their registration exports for the registrar.
#pragma once

#include <string>

#include "platform/com/interfaces.h"

namespace dunel::com {

// The class factory (or interface `iid`) of class `clsid` from the library at the absolute path
// `libraryPath`, loading it on first use. CO_E_DLLNOTFOUND when it cannot be loaded, CO_E_ERRORINDLL
// when it lacks DllGetClassObject; `error` then says why.
HRESULT GetClassObjectFromLibrary(const std::string& libraryPath, const Guid& clsid, const Guid& iid, void** object,
                                  std::string* error = nullptr);

// Unloads every loaded library whose DllCanUnloadNow answers S_OK.
void FreeUnusedLibraries();
// Whether the library at `libraryPath` is loaded by this runtime.
bool IsLibraryLoaded(const std::string& libraryPath);

// Loads the library, calls its DllRegisterServer (or DllUnregisterServer) and unloads it again.
HRESULT CallRegistrationExport(const std::string& libraryPath, bool unregister, std::string* error = nullptr);

}  // namespace dunel::com

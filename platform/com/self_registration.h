// Self-registration of a server library under HKEY_CLASSES_ROOT of the registry store: its classes
// (ProgID, version-independent ProgID, class id, library path, threading model) and its type library.
#pragma once

#include <string>
#include <vector>

#include "platform/com/registry_script.h"
#include "platform/com/type_library.h"
#include "platform/registry_store.h"

namespace dunel::com {

struct ClassRegistration {
    Guid clsid;
    const char* description;               // "Converter Class"
    const char* progId;                    // "Kelvantor.Converter.1"
    const char* versionIndependentProgId;  // "Kelvantor.Converter"
    const char* threadingModel;            // "Apartment"
};

struct ServerRegistration {
    const TypeLibraryDescription* library;
    std::vector<ClassRegistration> classes;
};

// The scripts, under HKEY_CLASSES_ROOT, with `modulePath` the library's full path:
//   <ProgID> = description, value CLSID = {class id}
//   <version-independent ProgID> = description, value CurVer = <ProgID>
//   CLSID (never removed) \ {class id} = description, with subkeys ProgID, VersionIndependentProgID,
//     Programmable and InprocServer32 = modulePath with value ThreadingModel
std::vector<ScriptKey> ClassScript(const ClassRegistration& registration, const std::string& modulePath);
//   TypeLib (never removed) \ {library id} (removed when empty) \ <major.minor> = help string, with
//     <locale in hex> \ linux = modulePath, FLAGS = "0", HELPDIR = the library's folder
//   Interface (never removed) \ {interface id} = name, with TypeLib = {library id}, value Version
std::vector<ScriptKey> TypeLibraryScript(const TypeLibraryDescription& library, const std::string& modulePath);

// Writes (or removes) every script of the server in one change of the store. E_ACCESSDENIED when the
// store cannot be written, SELFREG_E_CLASS when writing fails; `error` then says why.
HRESULT RegisterServer(const ServerRegistration& server, const std::string& modulePath, const RegistryStore& store,
                       std::string* error = nullptr);
HRESULT UnregisterServer(const ServerRegistration& server, const std::string& modulePath,
                         const RegistryStore& store, std::string* error = nullptr);

// The absolute path of the shared library (or program) that holds `address`; empty when unknown.
std::string ModulePathOf(const void* address);

}  // namespace dunel::com

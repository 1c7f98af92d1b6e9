/*
 * Builds registration scripts from a server's class and type library descriptions. It then applies
 * or removes them in a single update of the store's HKEY_CLASSES_ROOT tree. The scripts are built
 * in full before the update, so the update callback only walks them. ModulePathOf supplies the
 * library path that the scripts record.
 */
#include "platform/com/self_registration.h"

#include <dlfcn.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace dunel::com {

namespace {

// Class scripts come first, then the type library's, so a server without a library description
// registers only its classes.
std::vector<ScriptKey> ServerScripts(const ServerRegistration& server, const std::string& modulePath) {
    std::vector<ScriptKey> scripts;
    for (const ClassRegistration& c : server.classes)
        for (ScriptKey& key : ClassScript(c, modulePath)) scripts.push_back(std::move(key));
    if (server.library)
        for (ScriptKey& key : TypeLibraryScript(*server.library, modulePath)) scripts.push_back(std::move(key));
    return scripts;
}

HRESULT ChangeStore(const RegistryStore& store, std::string* error,
                    const std::function<void(RegistryKey& classesRoot)>& change) {
    const RegistryStatus status = store.Update(
        [&](RegistryTree& tree) {
            // The callback always reports Ok, so any failing status comes from the store itself.
            change(*tree.Root(HKEY_CLASSES_ROOT));
            return RegistryStatus::Ok;
        },
        error);
    if (status == RegistryStatus::Ok) return S_OK;
    // AccessDenied maps to E_ACCESSDENIED; every other failure becomes SELFREG_E_CLASS.
    return status == RegistryStatus::AccessDenied ? E_ACCESSDENIED : SELFREG_E_CLASS;
}

}  // namespace

std::vector<ScriptKey> ClassScript(const ClassRegistration& c, const std::string& modulePath) {
    const std::string clsid = GuidToString(c.clsid);

    ScriptKey progId{c.progId, c.description, {{"CLSID", clsid}}, {}, RemoveRule::Whole};
    // Its CurVer names the versioned ProgID, which ClsidFromProgId follows to reach the CLSID.
    ScriptKey independent{c.versionIndependentProgId, c.description, {{"CurVer", c.progId}}, {}, RemoveRule::Whole};

    ScriptKey server{"InprocServer32", modulePath, {{"ThreadingModel", c.threadingModel}}, {}, RemoveRule::Whole};
    ScriptKey classKey{clsid, c.description, {}, {}, RemoveRule::Whole};
    classKey.subkeys = {
        ScriptKey{"ProgID", c.progId, {}, {}, RemoveRule::Whole},
        ScriptKey{"VersionIndependentProgID", c.versionIndependentProgId, {}, {}, RemoveRule::Whole},
        ScriptKey{"Programmable", std::nullopt, {}, {}, RemoveRule::Whole},
        server,
    };
    // CLSID is shared by every class, so removal takes out only this class's key below it.
    ScriptKey classes{"CLSID", std::nullopt, {}, {classKey}, RemoveRule::Never};
    return {progId, independent, classes};
}

std::vector<ScriptKey> TypeLibraryScript(const TypeLibraryDescription& library, const std::string& modulePath) {
    const std::string libid = GuidToString(library.libid);
    char version[16];
    // Versions are written in hex: major 1 and minor 10 give "1.a", and locale 16 gives "10".
    std::snprintf(version, sizeof version, "%x.%x", library.majorVersion, library.minorVersion);
    char locale[16];
    std::snprintf(locale, sizeof locale, "%x", library.localeId);
    const std::string folder = std::filesystem::path(modulePath).parent_path().string();

    ScriptKey localeKey{locale, std::nullopt, {}, {ScriptKey{"linux", modulePath, {}, {}, RemoveRule::Whole}},
                        RemoveRule::Whole};
    ScriptKey versionKey{version, library.helpString, {}, {}, RemoveRule::Whole};
    versionKey.subkeys = {
        localeKey,
        ScriptKey{"FLAGS", "0", {}, {}, RemoveRule::Whole},
        ScriptKey{"HELPDIR", folder, {}, {}, RemoveRule::Whole},
    };
    // The library id key stays while other versions remain under it, and goes with the last one.
    ScriptKey libraryKey{libid, std::nullopt, {}, {versionKey}, RemoveRule::WhenEmpty};
    ScriptKey typeLibs{"TypeLib", std::nullopt, {}, {libraryKey}, RemoveRule::Never};

    ScriptKey interfaces{"Interface", std::nullopt, {}, {}, RemoveRule::Never};
    for (const InterfaceDescription* i : library.interfaces) {
        ScriptKey typeLib{"TypeLib", libid, {{"Version", version}}, {}, RemoveRule::Whole};
        interfaces.subkeys.push_back(ScriptKey{GuidToString(i->iid), i->name, {}, {typeLib}, RemoveRule::Whole});
    }
    return {typeLibs, interfaces};
}

HRESULT RegisterServer(const ServerRegistration& server, const std::string& modulePath, const RegistryStore& store,
                       std::string* error) {
    const std::vector<ScriptKey> scripts = ServerScripts(server, modulePath);
    // Applies the scripts in order under the root. Existing keys are reused and their values
    // overwritten.
    return ChangeStore(store, error, [&](RegistryKey& classesRoot) {
        for (const ScriptKey& key : scripts) ApplyScript(classesRoot, key);
    });
}

HRESULT UnregisterServer(const ServerRegistration& server, const std::string& modulePath,
                         const RegistryStore& store, std::string* error) {
    const std::vector<ScriptKey> scripts = ServerScripts(server, modulePath);
    return ChangeStore(store, error, [&](RegistryKey& classesRoot) {
        // Key names come only from ids, ProgIDs and versions, so unregistering finds the keys even
        // when modulePath differs from the one registered.
        for (const ScriptKey& key : scripts) RemoveScript(classesRoot, key);
    });
}

std::string ModulePathOf(const void* address) {
    Dl_info info{};
    // dladdr finds the loaded object holding the address. A failure or an empty file name gives an
    // empty path.
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return {};
    char resolved[PATH_MAX];
    // realpath makes the name absolute and resolves links, which matters because InprocServer32
    // values must start with a slash.
    if (!realpath(info.dli_fname, resolved)) return {};
    return resolved;
}

}  // namespace dunel::com

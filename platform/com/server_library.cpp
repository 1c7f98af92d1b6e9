/*
 * Keeps one process-wide list of opened server libraries, each with its path, its dlopen handle
 * and the two exports looked up when it was opened. GetClassObjectFromLibrary finds or opens a
 * library by its path and asks its DllGetClassObject. FreeUnusedLibraries closes the entries whose
 * DllCanUnloadNow answers S_OK, and IsLibraryLoaded only reads the list. All three hold one mutex,
 * so a lookup and an unload never overlap. CallRegistrationExport does not use the list: it opens
 * its own handle, calls one export and closes the handle again.
 */
#include "platform/com/server_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace dunel::com {

namespace {

// canUnloadNow may be null. getClassObject is never null in a stored entry, because a library
// without it is closed before it is added.
struct LoadedLibrary {
    std::string path;
    void* handle = nullptr;
    DllCanUnloadNowFunction canUnloadNow = nullptr;
    DllGetClassObjectFunction getClassObject = nullptr;
};

// A function-local static is built on first use, so the mutex exists before any caller can reach
// it.
std::mutex& LibrariesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LoadedLibrary>& Libraries() {
    static std::vector<LoadedLibrary> libraries;
    return libraries;
}

void SetError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// dlerror returns null when nothing has failed since its last call; the fallback text keeps the
// message complete in that case.
std::string DlError() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

// dlsym's result is cast to the export's function type, and it is nullptr when the library has no
// such symbol.
template <typename F>
F Export(void* handle, const char* name) {
    return reinterpret_cast<F>(dlsym(handle, name));
}

}  // namespace

HRESULT GetClassObjectFromLibrary(const std::string& libraryPath, const Guid& clsid, const Guid& iid, void** object,
                                  std::string* error) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Held through the call, so that FreeUnusedLibraries cannot unload the library under it.
    std::lock_guard<std::mutex> lock(LibrariesMutex());
    auto& libraries = Libraries();
    // Entries match by the exact path string, not by the file it names.
    auto it = std::find_if(libraries.begin(), libraries.end(),
                           [&](const LoadedLibrary& l) { return l.path == libraryPath; });
    if (it == libraries.end()) {
        // RTLD_NOW resolves every symbol now, so an unresolved one fails here rather than at a
        // later call. RTLD_LOCAL keeps the library's symbols out of the lookup for libraries
        // loaded later.
        void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            SetError(error, "cannot load " + libraryPath + ": " + DlError());
            return CO_E_DLLNOTFOUND;
        }
        LoadedLibrary loaded{libraryPath, handle, Export<DllCanUnloadNowFunction>(handle, "DllCanUnloadNow"),
                             Export<DllGetClassObjectFunction>(handle, "DllGetClassObject")};
        // Only DllGetClassObject is required. A missing DllCanUnloadNow just keeps the library
        // loaded for good.
        if (!loaded.getClassObject) {
            dlclose(handle);
            SetError(error, libraryPath + " has no DllGetClassObject");
            return CO_E_ERRORINDLL;
        }
        libraries.push_back(loaded);
        // The new entry is the last element; `it` is set again because push_back may have moved
        // the whole vector.
        it = libraries.end() - 1;
    }
    // This runs under the lock, so the library cannot be closed while its export is running.
    const HRESULT hr = it->getClassObject(&clsid, &iid, object);
    if (Failed(hr)) SetError(error, libraryPath + " gives no class object: " + ResultText(hr));
    return hr;
}

void FreeUnusedLibraries() {
    std::lock_guard<std::mutex> lock(LibrariesMutex());
    auto& libraries = Libraries();
    for (auto it = libraries.begin(); it != libraries.end();) {
        // A library without DllCanUnloadNow cannot say when it is unused: it stays.
        if (it->canUnloadNow && it->canUnloadNow() == S_OK) {
            dlclose(it->handle);
            // erase returns the element after the removed one, so the loop does not advance here.
            it = libraries.erase(it);
        } else {
            ++it;
        }
    }
}

bool IsLibraryLoaded(const std::string& libraryPath) {
    std::lock_guard<std::mutex> lock(LibrariesMutex());
    const auto& libraries = Libraries();
    return std::any_of(libraries.begin(), libraries.end(),
                       [&](const LoadedLibrary& l) { return l.path == libraryPath; });
}

// Works apart from the loaded list: a library that is already loaded stays in it after this call.
HRESULT CallRegistrationExport(const std::string& libraryPath, bool unregister, std::string* error) {
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        SetError(error, "cannot load " + libraryPath + ": " + DlError());
        return CO_E_DLLNOTFOUND;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto function = Export<DllRegisterServerFunction>(handle, name);
    // Starts as CO_E_ERRORINDLL, which is the result when the export is missing.
    HRESULT hr = CO_E_ERRORINDLL;
    if (!function) SetError(error, libraryPath + " has no " + name);
    else if (hr = function(); Failed(hr)) SetError(error, std::string(name) + " failed: " + ResultText(hr));
    // Reached on every path once dlopen has succeeded, so the handle opened here is always closed.
    dlclose(handle);
    return hr;
}

}  // namespace dunel::com

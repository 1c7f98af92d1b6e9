/*
 * Turns a ProgID into an object. The ProgID's key gives a class id, directly or through CurVer,
 * and the class id's InprocServer32 value gives an absolute library path. The library's class
 * factory then creates the instance. ResolveClass keeps one resolution per thread and reuses it
 * while the store hands back the same tree. LateBoundObject owns one IDispatch reference and calls
 * members by name: it looks up the dispatch id before each Invoke and copies the returned value
 * out before clearing it.
 */
#include "platform/com/object_client.h"

#include <unistd.h>

#include <memory>
#include <utility>

#include "platform/com/server_library.h"

namespace dunel::com {

namespace {

// A ProgID whose CurVer names itself, directly or in a ring, must not loop.
constexpr int kMaxCurVerSteps = 4;

void SetError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

HRESULT ClsidFromProgId(const RegistryTree& classes, std::string_view progId, Guid* clsid) {
    if (!clsid) return E_POINTER;
    std::string name(progId);
    // Allows five lookups. For A with CurVer B and B with CurVer A, the loop visits A, B, A, B, A
    // and then gives up with CO_E_CLASSSTRING.
    for (int step = 0; step <= kMaxCurVerSteps; ++step) {
        // A ProgID is one key name: a backslash would make it a path.
        if (name.empty() || name.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
        const RegistryKey* key = classes.FindKey(HKEY_CLASSES_ROOT, {name});
        if (!key) return CO_E_CLASSSTRING;
        // CLSID wins over CurVer. A malformed CLSID fails instead of falling back to CurVer.
        if (const std::string* id = key->FindValue("CLSID")) {
            const auto parsed = ParseGuid(*id);
            if (!parsed) return CO_E_CLASSSTRING;
            *clsid = *parsed;
            return S_OK;
        }
        const std::string* current = key->FindValue("CurVer");
        if (!current) return CO_E_CLASSSTRING;
        name = *current;
    }
    return CO_E_CLASSSTRING;
}

HRESULT ServerPathOfClass(const RegistryTree& classes, const Guid& clsid, std::string* path) {
    if (!path) return E_POINTER;
    const RegistryKey* server = classes.FindKey(HKEY_CLASSES_ROOT, {"CLSID", GuidToString(clsid), "InprocServer32"});
    const std::string* value = server ? server->FindValue("") : nullptr;
    // Only a path starting with a slash is accepted, so an empty or relative value reads as not
    // registered.
    if (!value || value->empty() || value->front() != '/') return REGDB_E_CLASSNOTREG;
    *path = *value;
    return S_OK;
}

bool ProgIdHasLibrary(const RegistryTree& classes, std::string_view progId) {
    Guid clsid;
    std::string path;
    // This checks existence only: the file is not loaded or checked for being a library.
    return Succeeded(ClsidFromProgId(classes, progId, &clsid)) && Succeeded(ServerPathOfClass(classes, clsid, &path)) &&
           ::access(path.c_str(), F_OK) == 0;
}

namespace {

// A ProgID resolved in one version of the store's trees.
struct ResolvedClass {
    // Holding the tree keeps it alive, so a later tree cannot reuse its address and the pointer
    // comparison in ResolveClass stays exact.
    std::shared_ptr<const RegistryTree> classes;
    std::string progId;
    Guid clsid;
    std::string path;
};

// The class and library of `progId`, or nothing with the reason in `hr` and `error`. The date converter
// creates the same class for every conversion: the last answer of each thread holds while the store's
// kept trees are the same ones, and is handed out shared so that a repeated creation copies no string.
std::shared_ptr<const ResolvedClass> ResolveClass(const RegistryStore& store, std::string_view progId, HRESULT& hr,
                                                  std::string* error) {
    thread_local std::shared_ptr<const ResolvedClass> last;
    auto classes = store.ReadShared();
    // A hit leaves hr as the caller set it, which is S_OK in CreateObjectByProgId.
    if (last && classes == last->classes && progId == last->progId) return last;
    auto resolved = std::make_shared<ResolvedClass>();
    if (hr = ClsidFromProgId(*classes, progId, &resolved->clsid); Failed(hr)) {
        SetError(error, "\"" + std::string(progId) + "\" is not a registered ProgID");
        return nullptr;
    }
    if (hr = ServerPathOfClass(*classes, resolved->clsid, &resolved->path); Failed(hr)) {
        SetError(error, "class " + GuidToString(resolved->clsid) + " has no library registered by its full path");
        return nullptr;
    }
    resolved->classes = std::move(classes);
    resolved->progId = progId;
    // Only successes replace the cached answer; a failure leaves the previous one in place.
    last = std::move(resolved);
    return last;
}

}  // namespace

HRESULT CreateObjectByProgId(std::string_view progId, const Guid& iid, void** object, const RegistryStore& store,
                             std::string* error) {
    if (!object) return E_POINTER;
    *object = nullptr;
    HRESULT hr = S_OK;
    const auto resolved = ResolveClass(store, progId, hr, error);
    if (!resolved) return hr;
    IClassFactory* factory = nullptr;
    hr = GetClassObjectFromLibrary(resolved->path, resolved->clsid, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory), error);
    if (Failed(hr)) return hr;
    hr = factory->CreateInstance(nullptr, iid, object);
    // The factory serves only this one creation, so its reference goes whether or not the creation
    // succeeded.
    factory->Release();
    if (Failed(hr)) SetError(error, "the class factory of \"" + std::string(progId) + "\" failed: " + ResultText(hr));
    return hr;
}

HRESULT CreateObjectByProgId(std::string_view progId, const Guid& iid, void** object, std::string* error) {
    return CreateObjectByProgId(progId, iid, object, RegistryStore::ForUser(), error);
}

LateBoundObject& LateBoundObject::operator=(LateBoundObject&& other) noexcept {
    // Without this check, a self-move would release the object and then keep its pointer.
    if (this != &other) {
        Release();
        object_ = other.object_;
        other.object_ = nullptr;
    }
    return *this;
}

LateBoundObject LateBoundObject::Create(std::string_view progId, HRESULT* hr, std::string* error) {
    return Create(progId, RegistryStore::ForUser(), hr, error);
}

LateBoundObject LateBoundObject::Create(std::string_view progId, const RegistryStore& store, HRESULT* hr,
                                        std::string* error) {
    IDispatch* object = nullptr;
    const HRESULT result = CreateObjectByProgId(progId, IID_IDispatch, reinterpret_cast<void**>(&object), store, error);
    if (hr) *hr = result;
    return LateBoundObject(Succeeded(result) ? object : nullptr);
}

void LateBoundObject::Release() {
    if (object_) object_->Release();
    object_ = nullptr;
}

CallResult LateBoundObject::Call(std::string_view name, std::initializer_list<Variant> arguments) const {
    CallResult result;
    if (!object_) {
        result.code = E_POINTER;
        return result;
    }
    DispId id = DISPID_UNKNOWN;
    // Copied into a std::string because a string_view need not end in a zero.
    result.code = object_->GetIdOfName(std::string(name).c_str(), &id);
    if (Failed(result.code)) return result;

    Variant value;
    std::uint32_t argumentError = 0;
    result.code = object_->Invoke(id, DispParams{arguments.begin(), static_cast<std::uint32_t>(arguments.size())},
                                  &value, &argumentError);
    // The value is read even when Invoke failed, since a failing member may still return text such
    // as a fault message.
    result.type = value.type;
    switch (value.type) {
        case VarType::String: result.text = AutoStringView(value.stringValue); break;
        case VarType::Int16: result.number = value.int16Value; break;
        case VarType::Int32: result.number = value.int32Value; break;
        case VarType::Bool: result.flag = value.boolValue; break;
        case VarType::Empty: break;
    }
    // The string was already copied into text, so freeing the variant here leaves the result
    // intact.
    VariantClear(value);
    return result;
}

}  // namespace dunel::com

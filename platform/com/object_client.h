// The client side: creating objects of registered classes by ProgID through HKEY_CLASSES_ROOT of the
// registry store, and calling them by member name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/com/interfaces.h"
#include "platform/registry_store.h"

namespace dunel::com {

// The class id of a ProgID: its value CLSID, or that of the ProgID its value CurVer names.
// CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT ClsidFromProgId(const RegistryTree& classes, std::string_view progId, Guid* clsid);
// The library of a class: the default value of CLSID\{class id}\InprocServer32, which must be an
// absolute path (a bare name would be looked up along the library search path). REGDB_E_CLASSNOTREG
// otherwise.
HRESULT ServerPathOfClass(const RegistryTree& classes, const Guid& clsid, std::string* path);

// Whether `progId` is registered in `classes` with a library file that is there: a class that can be
// created, as far as its registration goes.
bool ProgIdHasLibrary(const RegistryTree& classes, std::string_view progId);

// Creates an object of the class registered under `progId` in `store` and hands out its interface
// `iid`. `error` says why when it fails.
HRESULT CreateObjectByProgId(std::string_view progId, const Guid& iid, void** object, const RegistryStore& store,
                             std::string* error = nullptr);
// The same through the user's store.
HRESULT CreateObjectByProgId(std::string_view progId, const Guid& iid, void** object, std::string* error = nullptr);

// The outcome of a call by name. A failed member still hands back its value: Kelvantor returns its
// fault text with E_INVALIDARG.
struct CallResult {
    HRESULT code = S_OK;
    VarType type = VarType::Empty;
    std::string text;                   // a string value
    std::int32_t number = 0;            // an integer value
    VariantBool flag = VARIANT_FALSE;   // a boolean value

    bool Succeeded() const { return com::Succeeded(code); }
};

// An object held through its IDispatch and called by member name.
class LateBoundObject {
public:
    LateBoundObject() = default;
    // Takes over one reference of `object`.
    explicit LateBoundObject(IDispatch* object) : object_(object) {}
    ~LateBoundObject() { Release(); }
    LateBoundObject(LateBoundObject&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    LateBoundObject& operator=(LateBoundObject&& other) noexcept;
    LateBoundObject(const LateBoundObject&) = delete;
    LateBoundObject& operator=(const LateBoundObject&) = delete;

    // Creates an object by ProgID through the user's store (or `store`); empty when that fails, with
    // the code in `hr` and the reason in `error`.
    static LateBoundObject Create(std::string_view progId, HRESULT* hr = nullptr, std::string* error = nullptr);
    static LateBoundObject Create(std::string_view progId, const RegistryStore& store, HRESULT* hr = nullptr,
                                  std::string* error = nullptr);

    bool IsEmpty() const { return object_ == nullptr; }
    IDispatch* Get() const { return object_; }
    void Release();

    // Calls member `name` with the arguments; the returned string is copied and freed. An empty object
    // gives E_POINTER.
    CallResult Call(std::string_view name, std::initializer_list<Variant> arguments = {}) const;

private:
    IDispatch* object_ = nullptr;
};

}  // namespace dunel::com

/*
 * Exercises the built library as a component. It checks what self-registration writes to a
 * registry store and what unregistration removes, that creation by ProgID follows changes to the
 * store, and the registrar command's exit codes. Lifetime tests load the library through the
 * client runtime and check when it may be unloaded, using the exported functions and dlopen
 * without loading. Other tests cover the class objects' argument checks, the interfaces each
 * object answers to, aggregation of a Converter, and late-bound dispatch driven by the type
 * library. Tests using OwnStore redirect the per-user store to a temporary folder for their
 * duration.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calendar_server/kelvantor_ids.h"
#include "calendar_server/kelvantor_interfaces.h"
#include "calendar_server/kelvantor_module.h"
#include "calendar_server/tests/kelvantor_callers.h"
#include "platform/com/object_client.h"
#include "platform/com/server_library.h"
#include "platform/com/type_library.h"
#include "platform/registry_store.h"
#include "tests/support/temp_folder.h"

namespace dunel::kelvantor {
namespace {

using com::GuidToString;
using com::HRESULT;
using com::IntVariant;
using com::LateBoundObject;
using testing::KelvantorLibrary;

// The canonical path is the form written as the server path and the form that dlopen with
// RTLD_NOLOAD is asked about.
std::string LibraryPath() { return std::filesystem::canonical(KelvantorLibrary()).string(); }

// Points XDG_CONFIG_HOME at a store of the test's own while it lives.
class OwnStore {
public:
    OwnStore() : saved_(std::getenv("XDG_CONFIG_HOME")) { setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1); }
    // Puts the saved value back, so later tests read the environment's store again.
    ~OwnStore() { setenv("XDG_CONFIG_HOME", saved_.c_str(), 1); }
    // Reads the store afresh on each call, so it reflects whatever was written since.
    RegistryTree Read() const { return RegistryStore::ForUser().Read(); }

private:
    dunel::testing::TempFolder folder_;
    std::string saved_;
};

// DllCanUnloadNow of the library as the client runtime loaded it.
HRESULT LoadedCanUnloadNow() {
    // With RTLD_NOLOAD, dlopen returns a handle only when the library is already loaded, so the
    // check never loads a copy of its own; the dlclose balances the reference this call took.
    void* handle = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    // E_FAIL stands for a library that is not loaded at all.
    if (!handle) return com::E_FAIL;
    const auto canUnload = reinterpret_cast<com::DllCanUnloadNowFunction>(dlsym(handle, "DllCanUnloadNow"));
    const HRESULT hr = canUnload();
    dlclose(handle);
    return hr;
}

bool LibraryInProcess() {
    void* handle = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(Registration, WritesTheScriptsOfBothClassesAndTheTypeLibrary) {
    // For each class, the ProgID and the version-independent ProgID with its CurVer are checked,
    // then the CLSID key with its ProgIDs, Programmable key, server path and threading model.
    const RegistryTree tree = RegistryStore::ForUser().Read();  // the test environment's store
    const struct {
        com::Guid clsid;
        const char* description;
        const char* progId;
        const char* independent;
    } classes[] = {
        {CLSID_Converter, "Converter Class", "Kelvantor.Converter.1", "Kelvantor.Converter"},
        {CLSID_Calendar, "Calendar Class", "Kelvantor.Calendar.1", "Kelvantor.Calendar"},
    };
    for (const auto& c : classes) {
        const std::string clsid = GuidToString(c.clsid);
        const RegistryKey* progId = tree.FindKey(HKEY_CLASSES_ROOT, {c.progId});
        ASSERT_NE(progId, nullptr) << c.progId;
        EXPECT_EQ(*progId->FindValue(""), c.description);
        EXPECT_EQ(*progId->FindValue("CLSID"), clsid);
        const RegistryKey* independent = tree.FindKey(HKEY_CLASSES_ROOT, {c.independent});
        ASSERT_NE(independent, nullptr);
        EXPECT_EQ(*independent->FindValue(""), c.description);
        EXPECT_EQ(*independent->FindValue("CurVer"), c.progId);

        const RegistryKey* key = tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", clsid});
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(*key->FindValue(""), c.description);
        EXPECT_EQ(*key->FindSubkey("ProgID")->FindValue(""), c.progId);
        EXPECT_EQ(*key->FindSubkey("VersionIndependentProgID")->FindValue(""), c.independent);
        ASSERT_NE(key->FindSubkey("Programmable"), nullptr);
        // The Programmable key exists but carries no default value.
        EXPECT_FALSE(key->FindSubkey("Programmable")->DefaultValue());
        const RegistryKey* server = key->FindSubkey("InprocServer32");
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(*server->FindValue(""), LibraryPath());
        EXPECT_EQ(*server->FindValue("ThreadingModel"), "Apartment");
    }
    // The type library key is under version 1.0, with the library path under its "409" and "linux"
    // subkeys.
    const RegistryKey* library = tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(LIBID_KELVANTORLib), "1.0"});
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(*library->FindValue(""), "Kelvantor 1.0 Type Library");
    EXPECT_EQ(*tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(LIBID_KELVANTORLib), "1.0", "409", "linux"})
                   ->FindValue(""),
              LibraryPath());
    for (const auto& [iid, name] : {std::pair{IID_IConverter, "IConverter"}, std::pair{IID_ICalendar, "ICalendar"}}) {
        const RegistryKey* iface = tree.FindKey(HKEY_CLASSES_ROOT, {"Interface", GuidToString(iid)});
        ASSERT_NE(iface, nullptr) << name;
        EXPECT_EQ(*iface->FindValue(""), name);
        // Each interface key points back to the type library by LIBID.
        EXPECT_EQ(*iface->FindSubkey("TypeLib")->FindValue(""), GuidToString(LIBID_KELVANTORLib));
    }
}

TEST(Registration, UnregisteringRemovesWhatItWroteAndCreationThenFails) {
    OwnStore store;
    std::string error;
    // Registers into the test's own store, not into the environment's.
    ASSERT_EQ(com::CallRegistrationExport(KelvantorLibrary(), false, &error), com::S_OK) << error;
    // A foreign server entry under CLSID checks that unregistration deletes only its own keys.
    ASSERT_EQ(RegistryStore::ForUser().SetValue(HKEY_CLASSES_ROOT, "CLSID\\{OTHER}\\InprocServer32", "", "/other.so"),
              RegistryStatus::Ok);
    {
        HRESULT hr = com::E_FAIL;
        const auto converter = LateBoundObject::Create("Kelvantor.Converter", &hr, &error);  // through CurVer
        ASSERT_EQ(hr, com::S_OK) << error;
        // The Converter is released at the end of this block, before unregistration.
        EXPECT_EQ(converter.Call("CalculateHijri", {IntVariant(2000), IntVariant(1), IntVariant(1)}).text,
                  "Saturday 24 Ramadaan 1420 A.H.");
    }
    ASSERT_EQ(com::CallRegistrationExport(KelvantorLibrary(), true, &error), com::S_OK) << error;

    const RegistryTree tree = store.Read();
    for (const char* progId : {"Kelvantor.Converter.1", "Kelvantor.Converter", "Kelvantor.Calendar.1", "Kelvantor.Calendar"})
        EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {progId}), nullptr) << progId;
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", GuidToString(CLSID_Converter)}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(LIBID_KELVANTORLib)}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"Interface", GuidToString(IID_ICalendar)}), nullptr);
    // The foreign entry and the shared TypeLib and Interface parents remain after removal.
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", "{OTHER}", "InprocServer32"}), nullptr);
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib"}), nullptr);
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"Interface"}), nullptr);

    for (const char* progId : {kConverterProgId, kCalendarProgId}) {
        HRESULT hr = com::S_OK;
        // Once removed, the ProgIDs no longer resolve, and creation fails with CO_E_CLASSSTRING
        // and an empty object.
        EXPECT_TRUE(LateBoundObject::Create(progId, &hr).IsEmpty());
        EXPECT_EQ(hr, com::CO_E_CLASSSTRING);
    }
}

// The client keeps the parsed store between creations: a registration or removal by another process,
// whether it replaces the file or writes it in place, is seen at the next creation.
TEST(Registration, ChangesByAnotherProcessAreSeenAtTheNextCreation) {
    OwnStore store;
    const RegistryStore user = RegistryStore::ForUser();
    // An unrelated entry makes the store file exist, and its text is kept as the unregistered
    // state to restore later.
    ASSERT_EQ(user.SetValue(HKEY_CLASSES_ROOT, "Other.Thing", "", "x"), RegistryStatus::Ok);
    const std::string unregistered = FormatRegistryText(user.Read());
    const auto create = [] {
        HRESULT hr = com::E_FAIL;
        const auto converter = LateBoundObject::Create(kConverterProgId, &hr);
        return hr == com::S_OK &&
               converter.Call("CalculateHijri", {IntVariant(2000), IntVariant(1), IntVariant(1)}).text ==
                   "Saturday 24 Ramadaan 1420 A.H.";
    };
    // Nothing is registered yet, so creation fails.
    EXPECT_FALSE(create());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Registration runs in a child process, which exits with 0 on success; _exit skips the atexit
    // handlers and buffered output the child inherited.
    if (child == 0) _exit(com::Failed(com::CallRegistrationExport(KelvantorLibrary(), false)) ? 1 : 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The second creation checks that the registration stays visible once the changed store has
    // been read.
    EXPECT_TRUE(create());
    EXPECT_TRUE(create());

    // An editor writing the old text over the file, same inode.
    {
        std::ofstream file(user.Path(), std::ios::binary | std::ios::trunc);
        file << unregistered;
    }
    // After the in-place rewrite the registration is gone again, so creation fails.
    EXPECT_FALSE(create());
}

TEST(Registration, TheRegistrarCommand) {
    OwnStore store;
    const std::string command = std::string(REGSVR_PROGRAM) + " ";
    const auto run = [&](const std::string& arguments) {
        // The output is discarded, and a run that does not exit normally counts as -1.
        const int status = std::system((command + arguments + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Exit 0 registers, and "-u" unregisters, as the reads of the store show.
    EXPECT_EQ(run(KelvantorLibrary()), 0);
    EXPECT_NE(store.Read().FindKey(HKEY_CLASSES_ROOT, {kCalendarProgId}), nullptr);
    EXPECT_EQ(run(std::string("-u ") + KelvantorLibrary()), 0);
    EXPECT_EQ(store.Read().FindKey(HKEY_CLASSES_ROOT, {kCalendarProgId}), nullptr);
    // A missing library gives exit 1, and no argument at all gives 2.
    EXPECT_EQ(run("/nonexistent/libKelvantor.so"), 1);
    EXPECT_EQ(run(""), 2);
}

TEST(Lifetime, CanUnloadOnlyWithoutObjectsFactoriesOrLocks) {
    {
        auto converter = LateBoundObject::Create(kConverterProgId);
        ASSERT_FALSE(converter.IsEmpty());
        // A live object keeps the library from unloading.
        EXPECT_EQ(LoadedCanUnloadNow(), com::S_FALSE);
        auto calendar = LateBoundObject::Create(kCalendarProgId);
        converter.Release();
        // Releasing the Converter still leaves the Calendar alive, so unloading is still refused.
        EXPECT_EQ(LoadedCanUnloadNow(), com::S_FALSE);
    }
    // Leaving the block releases the Calendar too, and with no objects left the library may
    // unload.
    EXPECT_EQ(LoadedCanUnloadNow(), com::S_OK);

    com::IClassFactory* factory = nullptr;
    ASSERT_EQ(com::GetClassObjectFromLibrary(LibraryPath(), CLSID_Converter, com::IID_IClassFactory,
                                             reinterpret_cast<void**>(&factory)),
              com::S_OK);
    // The class object alone keeps the library, even with no objects made.
    EXPECT_EQ(LoadedCanUnloadNow(), com::S_FALSE);  // a held factory keeps the library
    factory->LockServer(true);
    factory->Release();
    EXPECT_EQ(LoadedCanUnloadNow(), com::S_FALSE);  // so does a lock
    // A locked library stays loaded through FreeUnusedLibraries.
    com::FreeUnusedLibraries();
    EXPECT_TRUE(com::IsLibraryLoaded(LibraryPath()));
    // The factory is taken again only to unlock the server.
    ASSERT_EQ(com::GetClassObjectFromLibrary(LibraryPath(), CLSID_Converter, com::IID_IClassFactory,
                                             reinterpret_cast<void**>(&factory)),
              com::S_OK);
    factory->LockServer(false);
    factory->Release();
    EXPECT_EQ(LoadedCanUnloadNow(), com::S_OK);

    // Unused now, the library goes; loaded again, its month layout starts afresh.
    com::FreeUnusedLibraries();
    EXPECT_FALSE(com::IsLibraryLoaded(LibraryPath()));
    EXPECT_FALSE(LibraryInProcess());
    // The new load begins with an unready layout, so the header fails with empty text and the day
    // getters refuse.
    auto calendar = LateBoundObject::Create(kCalendarProgId);
    ASSERT_FALSE(calendar.IsEmpty());
    const com::CallResult header = calendar.Call("GetMonthHeader");
    EXPECT_EQ(header.code, com::E_UNEXPECTED);
    EXPECT_EQ(header.text, "");
    EXPECT_EQ(calendar.Call("GetDayOfWeek").code, com::E_UNEXPECTED);
}

TEST(Lifetime, DirectObjectsCountInTheModule) {
    // The direct exports run without the client runtime; the test expects no objects or locks left
    // from earlier tests.
    ASSERT_EQ(KelvantorCanUnloadNow(), com::S_OK);
    com::IClassFactory* factory = nullptr;
    ASSERT_EQ(KelvantorGetClassObject(&CLSID_Calendar, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              com::S_OK);
    ICalendar* calendar = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_ICalendar, reinterpret_cast<void**>(&calendar)), com::S_OK);
    factory->Release();
    // Once the factory is released, the Calendar is the module's only counted object.
    EXPECT_EQ(KelvantorModule().ObjectCount(), 1);
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_FALSE);
    calendar->AddRef();
    // A balanced AddRef and Release changes nothing, and the last Release lets the module unload.
    calendar->Release();
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_FALSE);
    calendar->Release();
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_OK);
}

TEST(ClassObjects, UnknownClassesAndBadPointers) {
    // The out pointer is preset to a non-null value, so the test can see that a failure clears it.
    void* object = reinterpret_cast<void*>(1);
    const com::Guid unknown{1, 2, 3, {}};
    EXPECT_EQ(KelvantorGetClassObject(&unknown, &com::IID_IClassFactory, &object), com::CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    // A class object serves only IClassFactory, so asking it for IConverter is refused.
    EXPECT_EQ(KelvantorGetClassObject(&CLSID_Converter, &IID_IConverter, &object), com::E_NOINTERFACE);
    EXPECT_EQ(KelvantorGetClassObject(&CLSID_Converter, &com::IID_IClassFactory, nullptr), com::E_POINTER);
    // A null CLSID counts as an invalid argument; a null out pointer is refused before any class
    // lookup.
    EXPECT_EQ(KelvantorGetClassObject(nullptr, &com::IID_IClassFactory, &object), com::E_INVALIDARG);
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_OK);  // nothing was left behind
}

TEST(Objects, InterfacesAndErrorInformation) {
    const struct {
        com::Guid clsid;
        com::Guid own;
        com::Guid other;
    } classes[] = {{CLSID_Converter, IID_IConverter, IID_ICalendar}, {CLSID_Calendar, IID_ICalendar, IID_IConverter}};
    for (const auto& c : classes) {
        com::IClassFactory* factory = nullptr;
        ASSERT_EQ(KelvantorGetClassObject(&c.clsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
                  com::S_OK);
        com::IUnknown* unknown = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, com::IID_IUnknown, reinterpret_cast<void**>(&unknown)), com::S_OK);
        factory->Release();

        void* own = nullptr;
        void* dispatch = nullptr;
        void* errorInfo = nullptr;
        void* none = reinterpret_cast<void*>(1);
        EXPECT_EQ(unknown->QueryInterface(c.own, &own), com::S_OK);
        EXPECT_EQ(unknown->QueryInterface(com::IID_IDispatch, &dispatch), com::S_OK);
        // Each class has a dual interface, so its own IID and IDispatch give the same pointer.
        EXPECT_EQ(own, dispatch);  // the dual interface is the dispatch interface
        EXPECT_EQ(unknown->QueryInterface(c.other, &none), com::E_NOINTERFACE);
        // An interface of the other class is refused, and the out pointer is cleared.
        EXPECT_EQ(none, nullptr);
        ASSERT_EQ(unknown->QueryInterface(com::IID_ISupportErrorInfo, &errorInfo), com::S_OK);
        auto* support = static_cast<com::ISupportErrorInfo*>(errorInfo);
        // Error information is claimed only for the class's own interface, not for the other one
        // or for IDispatch.
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.own), com::S_OK);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(c.other), com::S_FALSE);
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(com::IID_IDispatch), com::S_FALSE);
        // Every interface answers with the same identity.
        void* identity = nullptr;
        ASSERT_EQ(support->QueryInterface(com::IID_IUnknown, &identity), com::S_OK);
        EXPECT_EQ(identity, unknown);
        static_cast<com::IUnknown*>(identity)->Release();
        support->Release();
        static_cast<com::IDispatch*>(dispatch)->Release();
        static_cast<com::IDispatch*>(own)->Release();
        // Each reference taken above is released, so the last Release returns 0 and destroys the
        // object.
        EXPECT_EQ(unknown->Release(), 0u);
    }
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_OK);
}

// An outer object that aggregates a Converter and hands out its interfaces as its own.
class Outer final : public com::IUnknown {
public:
    // Answers IUnknown itself and delegates every other IID to the inner object's own IUnknown,
    // which is how the Converter's interfaces appear as the outer object's.
    com::HRESULT QueryInterface(const com::Guid& iid, void** object) override {
        if (iid == com::IID_IUnknown) {
            *object = this;
            AddRef();
            return com::S_OK;
        }
        return inner->QueryInterface(iid, object);
    }
    std::uint32_t AddRef() override { return ++references; }
    // The count only moves and never deletes anything, because the object lives on the test's
    // stack.
    std::uint32_t Release() override { return --references; }

    com::IUnknown* inner = nullptr;
    // Starts at 1 for the test's own reference.
    std::atomic<std::uint32_t> references{1};
};

TEST(Objects, AConverterCanBeAggregated) {
    com::IClassFactory* factory = nullptr;
    ASSERT_EQ(KelvantorGetClassObject(&CLSID_Converter, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              com::S_OK);
    Outer outer;
    void* refused = reinterpret_cast<void*>(1);
    // Aggregation requires asking for IUnknown; any other IID fails with CLASS_E_NOAGGREGATION and
    // clears the out pointer.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IConverter, &refused), com::CLASS_E_NOAGGREGATION);
    EXPECT_EQ(refused, nullptr);
    // Keeps the inner object's own IUnknown, which carries the inner object's reference count.
    ASSERT_EQ(factory->CreateInstance(&outer, com::IID_IUnknown, reinterpret_cast<void**>(&outer.inner)), com::S_OK);
    factory->Release();

    IConverter* converter = nullptr;
    ASSERT_EQ(outer.QueryInterface(IID_IConverter, reinterpret_cast<void**>(&converter)), com::S_OK);
    // The initial 1 plus the AddRef that the aggregated interface sent to the outer object.
    EXPECT_EQ(outer.references, 2u);  // the interface counts on the outer object
    com::AutoString text = nullptr;
    EXPECT_EQ(converter->CalculateGregorian(1420, 9, 1, &text), com::S_OK);
    EXPECT_EQ(com::AutoStringView(text), "Thursday 9 December 1999 C.E.");
    com::FreeAutoString(text);
    void* identity = nullptr;
    ASSERT_EQ(converter->QueryInterface(com::IID_IUnknown, &identity), com::S_OK);
    // QueryInterface through the aggregated interface reaches the outer object's identity, not the
    // inner one.
    EXPECT_EQ(identity, &outer);
    // These two releases balance the QueryInterface calls at 798 and 805, leaving the outer count
    // at 1.
    outer.Release();
    converter->Release();
    EXPECT_EQ(outer.references, 1u);

    // The inner object still lives through its own IUnknown until that is released.
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_FALSE);
    EXPECT_EQ(outer.inner->Release(), 0u);
    EXPECT_EQ(KelvantorCanUnloadNow(), com::S_OK);
}

TEST(LateBinding, DispatchFollowsTheTypeLibrary) {
    auto converter = LateBoundObject::Create(kConverterProgId);
    auto calendar = LateBoundObject::Create(kCalendarProgId);
    ASSERT_FALSE(converter.IsEmpty());
    ASSERT_FALSE(calendar.IsEmpty());

    const struct {
        const LateBoundObject* object;
        const char* interfaceName;
        std::vector<const char*> members;
    } interfaces[] = {
        {&converter, "IConverter", {"CalculateGregorian", "CalculateHijri"}},
        {&calendar,
         "ICalendar",
         {"CalculateCalendarMonth", "GetMonthHeader", "GotoFirstDay", "GotoNextDay", "GetHijriDay", "GetGregorianDay",
          "GetDayOfWeek"}},
    };
    for (const auto& i : interfaces) {
        std::uint32_t count = 0;
        ASSERT_EQ(i.object->Get()->GetTypeInfoCount(&count), com::S_OK);
        // Each object exposes one type info, its dual interface from the type library.
        EXPECT_EQ(count, 1u);
        const com::InterfaceDescription* info = nullptr;
        ASSERT_EQ(i.object->Get()->GetTypeInfo(0, &info), com::S_OK);
        EXPECT_STREQ(info->name, i.interfaceName);
        EXPECT_EQ(std::string(info->helpString), std::string(i.interfaceName) + " Interface");
        ASSERT_EQ(info->members.size(), i.members.size());
        for (std::size_t m = 0; m < i.members.size(); ++m) {
            com::DispId id = 0;
            EXPECT_EQ(i.object->Get()->GetIdOfName(i.members[m], &id), com::S_OK);
            // DispIds are numbered from 1 in the order the members are declared, and each help
            // string is "method" followed by the member name.
            EXPECT_EQ(id, static_cast<com::DispId>(m + 1)) << i.members[m];
            EXPECT_EQ(std::string(info->members[m].helpString), std::string("method ") + i.members[m]);
        }
    }

    // A 16-bit integer is accepted where the method takes a 32-bit one.
    com::Variant i16;
    i16.type = com::VarType::Int16;
    i16.int16Value = 2000;
    const struct {
        const LateBoundObject* object;
        const char* member;
        std::vector<com::Variant> arguments;
        HRESULT code;
    } calls[] = {
        {&converter, "calculatehijri", {IntVariant(2000), IntVariant(1), IntVariant(1)}, com::S_OK},
        {&converter, "CalculateHijri", {i16, IntVariant(1), IntVariant(1)}, com::S_OK},
        {&converter, "CalculateJulian", {IntVariant(2000), IntVariant(1), IntVariant(1)}, com::DISP_E_UNKNOWNNAME},
        {&converter, "CalculateHijri", {IntVariant(2000), IntVariant(1)}, com::DISP_E_BADPARAMCOUNT},
        {&converter, "CalculateHijri", {IntVariant(2000), IntVariant(1), com::Variant{}}, com::DISP_E_TYPEMISMATCH},
        {&calendar, "GetMonthHeader", {IntVariant(1)}, com::DISP_E_BADPARAMCOUNT},
    };
    for (const auto& c : calls) {
        // A failed lookup must leave the id at DISPID_UNKNOWN.
        com::DispId id = com::DISPID_UNKNOWN;
        const HRESULT named = c.object->Get()->GetIdOfName(c.member, &id);
        if (com::Failed(named)) {
            EXPECT_EQ(named, c.code) << c.member;
            EXPECT_EQ(id, com::DISPID_UNKNOWN);
            continue;
        }
        com::Variant result;
        // Preset to 99 so the test can see whether Invoke writes it.
        std::uint32_t argumentError = 99;
        const HRESULT hr = c.object->Get()->Invoke(
            id, com::DispParams{c.arguments.data(), static_cast<std::uint32_t>(c.arguments.size())}, &result,
            &argumentError);
        EXPECT_EQ(hr, c.code) << c.member << " with " << c.arguments.size() << " arguments";
        if (hr == com::DISP_E_TYPEMISMATCH) {
            // The empty variant is at index 2 of the array passed, and that is the index reported.
            EXPECT_EQ(argumentError, 2u);
        }
        if (hr == com::S_OK) {
            EXPECT_EQ(com::AutoStringView(result.stringValue), "Saturday 24 Ramadaan 1420 A.H.");
        }
        com::VariantClear(result);
    }
    com::Variant result;
    // The Converter has DispIds 1 and 2 only, so 3 is not found.
    EXPECT_EQ(converter.Get()->Invoke(3, com::DispParams{}, &result, nullptr), com::DISP_E_MEMBERNOTFOUND);

    // A boolean argument passes as it is, so 1 is not the true value; an integer argument becomes a
    // boolean the usual way, true for anything but 0.
    ASSERT_EQ(calendar.Call("CalculateCalendarMonth", {IntVariant(9), IntVariant(1420), com::BoolVariant(1)}).code,
              com::S_OK);
    // The Gregorian view of September 1420 means the BoolVariant of 1 was not taken as true.
    EXPECT_EQ(calendar.Call("GetMonthHeader").text.rfind("September 1420 C.E.", 0), 0u);
    ASSERT_EQ(calendar.Call("CalculateCalendarMonth", {IntVariant(9), IntVariant(1420), IntVariant(1)}).code,
              com::S_OK);
    // The integer 1 became true and selected the Hijri view, which starts with the new moon line.
    EXPECT_EQ(calendar.Call("GetMonthHeader").text.rfind("(New Moon on Tuesday December 7, 1999", 0), 0u);
}

}  // namespace
}  // namespace dunel::kelvantor

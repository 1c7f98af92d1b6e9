/*
 * Exercises the COM-style runtime layer: length-carrying strings, variant conversions, GUID text
 * forms, result names, registry scripts, and the client path from a ProgID to a server library and
 * an object. The registry tests build a RegistryTree by hand, or through a RegistryStore kept in a
 * temporary folder, and then query it with the same lookups a client uses. Scripts come from
 * ClassScript and TypeLibraryScript, and ApplyScript adds them key by key. RemoveScript undoes the
 * same list, so one list has to drive both directions. Creation failures are checked for both the
 * HRESULT and the words of the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/com/auto_string.h"
#include "platform/com/guid.h"
#include "platform/com/object_client.h"
#include "platform/com/registry_script.h"
#include "platform/com/self_registration.h"
#include "platform/com/variant.h"
#include "tests/support/temp_folder.h"

namespace dunel::com {
namespace {

using dunel::testing::TempFolder;

TEST(AutoString, CarriesItsLengthAndAnyBytes) {
    // The embedded NUL shows that the length is stored, not found by scanning; a view that stopped
    // at the first NUL would hold one byte instead of three.
    const std::string text("a\0b", 3);
    AutoString s = AllocAutoString(text);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AutoStringLength(s), 3u);
    EXPECT_EQ(AutoStringView(s), text);
    // The byte just past the stored length is a terminator, so the allocation holds the length
    // plus one byte.
    EXPECT_EQ(s[3], '\0');
    FreeAutoString(s);

    // An empty input gives length zero and is freed the same way as any other string.
    AutoString empty = AllocAutoString("");
    EXPECT_EQ(AutoStringLength(empty), 0u);
    FreeAutoString(empty);
    // nullptr is the empty string.
    EXPECT_EQ(AutoStringLength(nullptr), 0u);
    EXPECT_EQ(AutoStringView(nullptr), "");
    FreeAutoString(nullptr);
}

// Each row gives one input and what both VariantToInt and VariantToBool must return; the outputs
// are compared only when the expected result is a success.
TEST(Variant, ArgumentConversions) {
    Variant i16;
    i16.type = VarType::Int16;
    i16.int16Value = -7;
    Variant i16Zero;
    i16Zero.type = VarType::Int16;
    i16Zero.int16Value = 0;
    // A string of digits is not parsed, so both integer and boolean conversion report a type
    // mismatch.
    Variant text = StringVariant("12");
    // A default-constructed Variant also fails both conversions.
    const Variant empty;
    const struct {
        Variant in;
        HRESULT intResult;
        std::int32_t asInt;
        HRESULT boolResult;
        VariantBool asBool;
    } cases[] = {
        {IntVariant(2000), S_OK, 2000, S_OK, VARIANT_TRUE},
        {IntVariant(0), S_OK, 0, S_OK, VARIANT_FALSE},
        {i16, S_OK, -7, S_OK, VARIANT_TRUE},
        {i16Zero, S_OK, 0, S_OK, VARIANT_FALSE},
        {BoolVariant(VARIANT_TRUE), S_OK, -1, S_OK, VARIANT_TRUE},
        {BoolVariant(1), S_OK, 1, S_OK, 1},  // a boolean is passed on as it is, not made -1
        {text, DISP_E_TYPEMISMATCH, 0, DISP_E_TYPEMISMATCH, 0},
        {empty, DISP_E_TYPEMISMATCH, 0, DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        std::int32_t asInt = 0;
        VariantBool asBool = 0;
        // Streaming the type number identifies the row that failed, since rows hold no names.
        EXPECT_EQ(VariantToInt(c.in, asInt), c.intResult) << static_cast<int>(c.in.type);
        EXPECT_EQ(VariantToBool(c.in, asBool), c.boolResult) << static_cast<int>(c.in.type);
        if (Succeeded(c.intResult)) {
            EXPECT_EQ(asInt, c.asInt);
        }
        if (Succeeded(c.boolResult)) {
            EXPECT_EQ(asBool, c.asBool);
        }
    }
    // VariantToString accepts only a string variant; an integer is refused rather than formatted
    // as text.
    std::string out;
    EXPECT_EQ(VariantToString(text, out), S_OK);
    EXPECT_EQ(out, "12");
    EXPECT_EQ(VariantToString(IntVariant(12), out), DISP_E_TYPEMISMATCH);
    VariantClear(text);
    // After VariantClear the variant reads as Empty again.
    EXPECT_EQ(text.type, VarType::Empty);
}

TEST(Guid, RegistryFormRoundTripsAndBadFormsAreRefused) {
    const Guid g{0x9B063671, 0xB1BD, 0x4FA3, {0x8E, 0x43, 0x1A, 0x51, 0x52, 0x3D, 0x4C, 0x02}};
    // The registry form is braced, upper-case hex in 8-4-4-4-12 groups.
    EXPECT_EQ(GuidToString(g), "{9B063671-B1BD-4FA3-8E43-1A51523D4C02}");
    // Parsing accepts lower-case hex and gives back the same Guid.
    EXPECT_EQ(ParseGuid("{9b063671-b1bd-4fa3-8e43-1a51523d4c02}"), g);
    // The refused forms are: empty, without braces, one digit short, a non-hex digit, a wrong
    // separator, and trailing text. ParseGuid gives an empty optional for each.
    for (const char* bad : {"", "9B063671-B1BD-4FA3-8E43-1A51523D4C02", "{9B063671-B1BD-4FA3-8E43-1A51523D4C0}",
                            "{9B063671-B1BD-4FA3-8E43-1A51523D4C0G}", "{9B063671xB1BD-4FA3-8E43-1A51523D4C02}",
                            "{9B063671-B1BD-4FA3-8E43-1A51523D4C02}x"})
        EXPECT_FALSE(ParseGuid(bad)) << bad;
}

TEST(ResultText, NamesKnownCodes) {
    // Known codes give their name followed by the hex value in brackets; an unknown code gives
    // only its eight hex digits.
    EXPECT_EQ(ResultText(E_INVALIDARG), "E_INVALIDARG (0x80070057)");
    EXPECT_EQ(ResultText(E_UNEXPECTED), "E_UNEXPECTED (0x8000FFFF)");
    EXPECT_EQ(ResultText(static_cast<HRESULT>(0x80001234u)), "0x80001234");
    EXPECT_TRUE(Failed(E_OUTOFMEMORY));
    // S_FALSE counts as success even though it is not S_OK.
    EXPECT_TRUE(Succeeded(S_FALSE));
}

TEST(RegistryScript, UnregistrationRemovesItsKeysAndKeepsSharedOnes) {
    // The versioned ProgID "Ours.Thing.1" is the CurVer target of "Ours.Thing", and "Apartment"
    // becomes the ThreadingModel value.
    const ClassRegistration ours{Guid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, "Our Class", "Ours.Thing.1", "Ours.Thing",
                                 "Apartment"};
    RegistryTree tree;
    // The scripts are applied straight to this root key, so every path they write is relative to
    // HKEY_CLASSES_ROOT.
    RegistryKey& root = *tree.Root(HKEY_CLASSES_ROOT);
    // Another server's class and another version of the same type library.
    tree.CreateKey(HKEY_CLASSES_ROOT, {"CLSID", "{OTHER}", "InprocServer32"})->SetValue("", "/other.so");
    tree.CreateKey(HKEY_CLASSES_ROOT, {"TypeLib", "{LIB}", "2.0"});

    const InterfaceDescription iface{"IThing", Guid{7, 7, 7, {}}, "IThing Interface", {}};
    // Version 1 and 0 show up as the "1.0" key, and 0x409 shows up as the "409" subkey checked
    // below.
    const TypeLibraryDescription library{"THINGLib", ParseGuid("{00000000-0000-0000-0000-0000000000AA}").value(),
                                         "Thing 1.0 Type Library", 1, 0, 0x409, {"stdole2"}, {}, {&iface}};
    // Class and type-library keys go into one list, so the same list can be removed later.
    std::vector<ScriptKey> scripts = ClassScript(ours, "/opt/ours.so");
    for (ScriptKey& key : TypeLibraryScript(library, "/opt/ours.so")) scripts.push_back(key);
    for (const ScriptKey& key : scripts) ApplyScript(root, key);

    const std::string clsid = GuidToString(ours.clsid);
    const RegistryKey* server = tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", clsid, "InprocServer32"});
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(*server->FindValue(""), "/opt/ours.so");
    EXPECT_EQ(*server->FindValue("ThreadingModel"), "Apartment");
    EXPECT_EQ(*tree.FindKey(HKEY_CLASSES_ROOT, {"Ours.Thing"})->FindValue("CurVer"), "Ours.Thing.1");
    const RegistryKey* version = tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid), "1.0"});
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(*version->FindValue(""), "Thing 1.0 Type Library");
    // Under the locale subkey a "linux" key holds the server path as its default value.
    EXPECT_EQ(*version->FindSubkey("409")->FindSubkey("linux")->FindValue(""), "/opt/ours.so");
    // HELPDIR holds the directory part of the server path: /opt for /opt/ours.so.
    EXPECT_EQ(*version->FindSubkey("HELPDIR")->FindValue(""), "/opt");

    // A second version of our library keeps its library key alive.
    tree.CreateKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid), "1.1"});
    // A key the scripts share is deleted only when it is left with no other subkey. The "1.1"
    // version therefore keeps the library key, and the other server's keys stay.
    for (const ScriptKey& key : scripts) RemoveScript(root, key);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"Ours.Thing.1"}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"Ours.Thing"}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", clsid}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"Interface", GuidToString(iface.iid)}), nullptr);
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"CLSID", "{OTHER}", "InprocServer32"}), nullptr);
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", "{LIB}", "2.0"}), nullptr);
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid), "1.1"}), nullptr);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid), "1.0"}), nullptr);

    // Without the other version the library key goes as well; the shared roots stay.
    tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid)})->DeleteSubkey("1.1");
    // Removal runs a second time over a tree from which most script keys are already gone.
    for (const ScriptKey& key : scripts) RemoveScript(root, key);
    EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"TypeLib", GuidToString(library.libid)}), nullptr);
    // The Interface root stays even though the script's interface key, its only subkey here, was
    // removed.
    EXPECT_NE(tree.FindKey(HKEY_CLASSES_ROOT, {"Interface"}), nullptr);
}

// Every test gets a fresh tree. Register writes a ProgID key that names the class, and sets the
// class's InprocServer32 default value to the library. Calling it again rewrites the same two
// values.
class ClientResolution : public ::testing::Test {
protected:
    RegistryTree tree;
    const Guid clsid{0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
    void Register(const std::string& progId, const std::string& library) {
        tree.CreateKey(HKEY_CLASSES_ROOT, {progId})->SetValue("CLSID", GuidToString(clsid));
        tree.CreateKey(HKEY_CLASSES_ROOT, {"CLSID", GuidToString(clsid), "InprocServer32"})->SetValue("", library);
    }
};

TEST_F(ClientResolution, ProgIdsLeadToTheClassAndItsLibrary) {
    Register("Thing.1", "/opt/thing.so");
    tree.CreateKey(HKEY_CLASSES_ROOT, {"Thing"})->SetValue("CurVer", "Thing.1");
    // These two CurVer values point at each other, so resolution must give up with
    // CO_E_CLASSSTRING instead of following them forever.
    tree.CreateKey(HKEY_CLASSES_ROOT, {"Loop.A"})->SetValue("CurVer", "Loop.B");
    tree.CreateKey(HKEY_CLASSES_ROOT, {"Loop.B"})->SetValue("CurVer", "Loop.A");
    // A CLSID value that does not parse as a GUID fails the same way as a missing ProgID.
    tree.CreateKey(HKEY_CLASSES_ROOT, {"Broken"})->SetValue("CLSID", "not a guid");

    const struct {
        const char* progId;
        HRESULT expected;
    } cases[] = {
        {"Thing.1", S_OK},           {"THING.1", S_OK},           {"Thing", S_OK},
        {"Missing", CO_E_CLASSSTRING}, {"Loop.A", CO_E_CLASSSTRING}, {"Broken", CO_E_CLASSSTRING},
        {"", CO_E_CLASSSTRING},        {"CLSID\\{x}", CO_E_CLASSSTRING},
    };
    for (const auto& c : cases) {
        Guid found;
        EXPECT_EQ(ClsidFromProgId(tree, c.progId, &found), c.expected) << c.progId;
        if (c.expected == S_OK) {
            EXPECT_EQ(found, clsid) << c.progId;
        }
    }
    std::string path;
    // The server path is read from the class's InprocServer32 default value.
    ASSERT_EQ(ServerPathOfClass(tree, clsid, &path), S_OK);
    EXPECT_EQ(path, "/opt/thing.so");
}

TEST_F(ClientResolution, OnlyAnAbsoluteLibraryPathIsLoaded) {
    // A bare name, a "./" relative path and an empty value are each refused with
    // REGDB_E_CLASSNOTREG.
    for (const char* library : {"libthing.so", "./libthing.so", ""}) {
        Register("Thing.1", library);
        std::string path;
        EXPECT_EQ(ServerPathOfClass(tree, clsid, &path), REGDB_E_CLASSNOTREG) << library;
    }
}

TEST_F(ClientResolution, CreationFailuresSayWhy) {
    TempFolder folder;
    const RegistryStore store((folder / "registry").string());
    // No library file; a library without the class export (the maths library).
    const std::string maths = ModulePathOf(reinterpret_cast<const void*>(static_cast<double (*)(double)>(&std::sin)));
    ASSERT_FALSE(maths.empty());
    const struct {
        std::string library;
        HRESULT expected;
        const char* inError;
    } cases[] = {
        {"/nonexistent/libthing.so", CO_E_DLLNOTFOUND, "cannot load /nonexistent/libthing.so"},
        {maths, CO_E_ERRORINDLL, "has no DllGetClassObject"},
        {"relative.so", REGDB_E_CLASSNOTREG, "full path"},
    };
    for (const auto& c : cases) {
        // Update hands the stored tree to the edit. Each case rewrites the same two entries with
        // its own library before Create reads the store.
        ASSERT_EQ(store.Update([&](RegistryTree& t) {
            t.CreateKey(HKEY_CLASSES_ROOT, {"Thing.1"})->SetValue("CLSID", GuidToString(clsid));
            t.CreateKey(HKEY_CLASSES_ROOT, {"CLSID", GuidToString(clsid), "InprocServer32"})->SetValue("", c.library);
            return RegistryStatus::Ok;
        }),
                  RegistryStatus::Ok);
        HRESULT hr = S_OK;
        std::string error;
        // Create resolves the ProgID through the store, and tries to load the library and get the
        // class. On failure it leaves the object empty and fills both hr and the error text.
        const LateBoundObject object = LateBoundObject::Create("Thing.1", store, &hr, &error);
        EXPECT_TRUE(object.IsEmpty());
        EXPECT_EQ(hr, c.expected) << c.library;
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
    HRESULT hr = S_OK;
    // Create also works without an error string; an unknown ProgID gives CO_E_CLASSSTRING.
    EXPECT_TRUE(LateBoundObject::Create("Unregistered.1", store, &hr).IsEmpty());
    EXPECT_EQ(hr, CO_E_CLASSSTRING);
    // A default LateBoundObject holds nothing, and any call on it reports E_POINTER in the
    // result's code.
    EXPECT_EQ(LateBoundObject().Call("Anything").code, E_POINTER);
}

}  // namespace
}  // namespace dunel::com

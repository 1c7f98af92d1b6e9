/*
 * Tests the text store for registry-like keys and string values. FormatRegistryText and
 * ParseRegistryText turn a RegistryTree into a line-based text that starts with a format line and
 * back again, and parsing reports each line it leaves out in a RegistryTextDamage. RegistryStore
 * reads and writes that text at a file path and answers with RegistryStatus codes. A damaged file
 * is reported through a message that a RecordingMessageService in scope records, and is kept aside
 * as a numbered copy on the next write. Further tests cover a read-only file, two processes
 * writing at once, the key depth limit and the user store path.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_service.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

std::string Text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Only the first occurrence is replaced. The EXPECT_NE flags a case whose pattern is absent, which
// would otherwise test the undamaged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RegistryText, AwkwardNamesAndValuesSurviveTheTextForm) {
    RegistryTree tree;
    RegistryKey* key = tree.CreateKey(HKEY_LOCAL_MACHINE, {"Software", "Dunel [test] \"x\"", "Settings"});
    key->SetValue("", "default with \"quotes\" and \\ backslash");
    key->SetValue("Custom Athan File0", "/home/u/a\nb\r\tc\x01\x7f.mp3");
    key->SetValue("Language", "العربية");
    key->SetValue("Empty", "");
    key->SetValue("=\"@", "name with = and quote");
    tree.CreateKey(HKEY_CLASSES_ROOT, {"CLSID", "{X}", "Programmable"});  // a key with no values

    // Control bytes are written as \n, \r, \t or upper-case \xNN escapes, so byte 0x7f appears as
    // \x7F in the expected line below. The parsed copy must equal the original tree, including the
    // empty default name and the key with no values.
    const std::string text = FormatRegistryText(tree);
    RegistryTextDamage damage;
    const RegistryTree back = ParseRegistryText(text, damage);
    EXPECT_FALSE(damage.Any());
    EXPECT_TRUE(back == tree);
    // One line per value: a newline inside a value never breaks the form.
    EXPECT_NE(text.find("\"Custom Athan File0\"=\"/home/u/a\\nb\\r\\tc\\x01\\x7F.mp3\""), std::string::npos);
}

TEST(RegistryText, NamesMatchWithoutLetterCaseAndKeepTheirFirstSpelling) {
    RegistryTree tree;
    tree.CreateKey(HKEY_LOCAL_MACHINE, {"Software", "Dunel"})->SetValue("Language", "English");
    // A path that differs only in letter case returns the existing key, so FindValue finds
    // Language under the spelling LANGUAGE.
    RegistryKey* same = tree.CreateKey(HKEY_LOCAL_MACHINE, {"SOFTWARE", "dunel"});
    ASSERT_NE(same->FindValue("LANGUAGE"), nullptr);
    // Setting language replaces the value of Language in place: one value remains and it keeps the
    // name as first spelled.
    same->SetValue("language", "French");
    EXPECT_EQ(same->NamedValues().size(), 1u);
    EXPECT_EQ(same->NamedValues()[0].first, "Language");
    EXPECT_EQ(same->NamedValues()[0].second, "French");
    EXPECT_EQ(tree.Root(HKEY_LOCAL_MACHINE)->Subkeys()[0].Name(), "Software");
    EXPECT_EQ(tree.Root(0x80000001u), nullptr);  // HKEY_CURRENT_USER is no root of the store
}

TEST(RegistryText, DamagedLinesAreNamedAndLeftOut) {
    const std::string header = "Dunel registry 1\n";
    const struct {
        std::string text;
        std::size_t line;
    } cases[] = {
        {"[HKEY_CLASSES_ROOT\\A]\n", 1},  // no format line
        {header + "\"v\"=\"x\"\n", 2},      // a value before any key
        {header + "[HKEY_CURRENT_USER\\A]\n", 2},
        {header + "[HKEY_CLASSES_ROOT]\n", 2},  // values never sit on a root
        {header + "[HKEY_CLASSES_ROOT\\A\n", 2},
        {header + "[HKEY_CLASSES_ROOT\\A\\\\B]\n", 2},
        {header + "\n[HKEY_CLASSES_ROOT\\A]\n\"v\"=\"a\\qb\"\n", 4},
        {header + "[HKEY_CLASSES_ROOT\\A]\n\"v\"=\"\\x4\"\n", 3},
        {header + "[HKEY_CLASSES_ROOT\\A]\n\"v\"=\"x\" trailing\n", 3},
        {header + "[HKEY_CLASSES_ROOT\\A]\n\"v\"=\"unclosed\n", 3},
        {header + "[HKEY_CLASSES_ROOT\\A]\n\"\"=\"x\"\n", 3},
        {header + "[HKEY_CLASSES_ROOT\\A]\nv=x\n", 3},
        {std::string("\x7f\x45\x4c\x46\x02\x01", 6), 1},
    };
    for (const auto& c : cases) {
        RegistryTextDamage damage;
        const RegistryTree tree = ParseRegistryText(c.text, damage);
        ASSERT_TRUE(damage.Any()) << c.text;
        EXPECT_EQ(damage.lines[0].line, c.line) << c.text << " -> " << damage.lines[0].why;
        EXPECT_EQ(tree.FindKey(HKEY_CLASSES_ROOT, {"A"}) ? tree.FindKey(HKEY_CLASSES_ROOT, {"A"})->FindValue("v") : nullptr,
                  nullptr)
            << c.text;
    }
    RegistryTextDamage damage;
    // Empty text is no damage, unlike the first case, where a non-empty text lacks the format
    // line.
    ParseRegistryText("", damage);
    EXPECT_FALSE(damage.Any());
    // CRLF line ends are accepted, and @ names the key's default value.
    const RegistryTree crlf = ParseRegistryText(header + "\r\n[HKEY_CLASSES_ROOT\\A]\r\n@=\"x\"\r\n", damage);
    EXPECT_FALSE(damage.Any());
    ASSERT_NE(crlf.FindKey(HKEY_CLASSES_ROOT, {"A"}), nullptr);
    EXPECT_EQ(*crlf.FindKey(HKEY_CLASSES_ROOT, {"A"})->DefaultValue(), "x");

    // A long file of other bytes is counted line by line but told in detail for its first lines only;
    // a key whose name line broke takes its values with it.
    std::string junk = header + "[HKEY_CLASSES_ROOT\\A\n\"v\"=\"1\"\n@=\"2\"\n[HKEY_CLASSES_ROOT\\B]\n\"w\"=\"3\"\n";
    for (int i = 0; i < 100000; ++i) junk += "\x01\n";
    const RegistryTree kept = ParseRegistryText(junk, damage);
    EXPECT_EQ(damage.linesLost, 100003u);
    ASSERT_EQ(damage.lines.size(), RegistryTextDamage::kDetailedLines);
    EXPECT_EQ(damage.lines[0].line, 2u);
    EXPECT_EQ(damage.lines[0].valuesLost, 2u);
    EXPECT_EQ(damage.lines[1].line, 7u);
    ASSERT_NE(kept.FindKey(HKEY_CLASSES_ROOT, {"B"}), nullptr);
    EXPECT_EQ(*kept.FindKey(HKEY_CLASSES_ROOT, {"B"})->FindValue("w"), "3");
}

// Every value of a tree as "ROOT\\key path|name=value" ("@" for a default value), in a stable order.
std::vector<std::string> AllValues(const RegistryTree& tree) {
    std::vector<std::string> values;
    std::vector<std::pair<const RegistryKey*, std::string>> keys;
    // Only the two roots these tests use are walked, and Root must return a key for each of them.
    for (const RegistryRoot root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE}) keys.push_back({tree.Root(root), tree.Root(root)->Name()});
    // Keys are taken from a stack, depth first. The sort below makes the result independent of the
    // order of the walk.
    while (!keys.empty()) {
        const auto [key, path] = keys.back();
        keys.pop_back();
        if (key->DefaultValue()) values.push_back(path + "|@=" + *key->DefaultValue());
        for (const auto& [name, value] : key->NamedValues()) values.push_back(path + "|" + name + "=" + value);
        for (const RegistryKey& sub : key->Subkeys()) keys.push_back({&sub, path + "\\" + sub.Name()});
    }
    std::sort(values.begin(), values.end());
    return values;
}

std::string WithoutBlankLines(std::string text) {
    // Each pass erases one newline of a pair, so any run of blank lines shrinks to a single line
    // end.
    for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;) text.erase(at, 1);
    return text;
}

// A line left out, and how many value lines after it went with it.
struct Lost {
    std::size_t line;
    std::size_t valuesAfter;
    // The defaulted comparison lets a vector of Lost be compared with EXPECT_EQ, and operator<<
    // prints readable failure output.
    bool operator==(const Lost&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Lost& lost) {
    return out << "line " << lost.line << " and " << lost.valuesAfter << " values after it";
}

// A broken line may have been a key's name line: the values after it up to the next key that can be read
// belong to no key the store names, and are left out with it rather than given to the key above.
TEST(RegistryText, ValuesAfterABrokenLineAreLeftOutUpToTheNextKey) {
    // Line numbers used below: 1 format, 3 key {A} with values on 4 and 5, 7 key {B} with values
    // on 8 and 9, and 11 Settings with Language, Isha Dep Angle and ADD TO STARTUP on 12 to 14.
    // Blank lines are 2, 6 and 10.
    const std::string store =
        "Dunel registry 1\n"
        "\n[HKEY_CLASSES_ROOT\\CLSID\\{A}\\InprocServer32]\n"
        "@=\"/opt/dunel/libKelvantor.so\"\n"
        "\"ThreadingModel\"=\"Apartment\"\n"
        "\n[HKEY_CLASSES_ROOT\\CLSID\\{B}\\InprocServer32]\n"
        "@=\"/usr/lib/other.so\"\n"
        "\"ThreadingModel\"=\"Both\"\n"
        "\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n"
        "\"Language\"=\"German\"\n"
        "\"Isha Dep Angle\"=\"17.5\"\n"
        "\"ADD TO STARTUP\"=\"0\"\n";
    const std::string a = "HKEY_CLASSES_ROOT\\CLSID\\{A}\\InprocServer32|";
    const std::string b = "HKEY_CLASSES_ROOT\\CLSID\\{B}\\InprocServer32|";
    const std::string settings = "HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings|";
    const std::vector<std::string> aValues = {a + "@=/opt/dunel/libKelvantor.so", a + "ThreadingModel=Apartment"};
    const std::vector<std::string> bValues = {b + "@=/usr/lib/other.so", b + "ThreadingModel=Both"};
    const std::vector<std::string> settingsValues = {settings + "ADD TO STARTUP=0", settings + "Isha Dep Angle=17.5",
                                                     settings + "Language=German"};
    const auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        std::sort(all.begin(), all.end());
        return all;
    };
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> kept;
        std::vector<Lost> reported;
    } cases[] = {
        {"a key line without its [", Replaced(store, "[HKEY_CLASSES_ROOT\\CLSID\\{B}", "HKEY_CLASSES_ROOT\\CLSID\\{B}"),
         join({aValues, settingsValues}), {{7, 2}}},
        {"a value line that runs into the next key line", Replaced(store, "Apartment\"\n\n[", "Apartment\"["),
         join({{aValues[0]}, settingsValues}), {{5, 2}}},
        {"the same without blank lines between keys", Replaced(WithoutBlankLines(store), "Apartment\"\n[", "Apartment\"["),
         join({{aValues[0]}, settingsValues}), {{4, 2}}},
        {"a value line broken in the middle of a key", Replaced(store, "\"Language\"=", "\"Language="),
         join({aValues, bValues, {settingsValues[0], settingsValues[1]}}), {{12, 0}}},
        {"a key line of other bytes", Replaced(store, "[HKEY_CLASSES_ROOT\\CLSID\\{B}\\InprocServer32]", "\x01\x02"),
         join({aValues, settingsValues}), {{7, 2}}},
        // The store cannot tell this from a key of another name: it is kept as such, and nothing is lost.
        {"a key path missing a backslash", Replaced(store, "Software\\Dunel", "SoftwareDunel"),
         join({aValues, bValues,
               {"HKEY_LOCAL_MACHINE\\SoftwareDunel\\Settings|ADD TO STARTUP=0",
                "HKEY_LOCAL_MACHINE\\SoftwareDunel\\Settings|Isha Dep Angle=17.5",
                "HKEY_LOCAL_MACHINE\\SoftwareDunel\\Settings|Language=German"}}),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryTextDamage damage;
        const RegistryTree tree = ParseRegistryText(c.text, damage);
        EXPECT_EQ(AllValues(tree), c.kept);
        std::vector<Lost> reported;
        std::size_t told = 0;
        for (const RegistryLineDamage& line : damage.lines) {
            reported.push_back({line.line, line.valuesLost});
            told += 1 + line.valuesLost;
        }
        EXPECT_EQ(reported, c.reported);
        // told counts each detailed line plus its valuesLost. Equality shows that no lost line
        // goes uncounted when there are fewer damaged lines than kDetailedLines.
        EXPECT_EQ(damage.linesLost, told);  // every line left out is counted on a detailed line
    }
}

// Members are set up in declaration order, so folder must come before path and path before store.
// The config/dunel folders do not exist when a test starts.
class RegistryStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = (folder / "config/dunel/registry").string();
    RegistryStore store{path};
};

TEST_F(RegistryStoreTest, MissingStoreIsEmptyAndTheFirstWriteCreatesIt) {
    std::string value;
    // A missing store reads as NotFound, and CheckAccess(Full) answers Ok without creating the
    // file.
    EXPECT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Language", value),
              RegistryStatus::NotFound);
    EXPECT_EQ(store.CheckAccess(RegistryAccess::Full), RegistryStatus::Ok);
    EXPECT_FALSE(std::filesystem::exists(path));

    // The first SetValue creates the file and its parent folders. The lookups after it ignore
    // letter case in both key path and value name.
    ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Language", "English"),
              RegistryStatus::Ok);
    ASSERT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "software\\DUNEL\\settings", "language", value), RegistryStatus::Ok);
    EXPECT_EQ(value, "English");
    EXPECT_EQ(store.KeyExists(HKEY_LOCAL_MACHINE, "Software\\Dunel"), RegistryStatus::Ok);
    EXPECT_EQ(store.KeyExists(HKEY_CLASSES_ROOT, "Software"), RegistryStatus::NotFound);
    EXPECT_NE(Text(folder.Read("config/dunel/registry")).find("[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]"),
              std::string::npos);
}

TEST_F(RegistryStoreTest, DeletingFollowsTheRegistryRules) {
    ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "A\\B", "v", "1"), RegistryStatus::Ok);
    ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "A\\B", "", "default"), RegistryStatus::Ok);

    // A key with subkeys cannot be deleted. After the empty name deletes the default value,
    // GetValue reports it NotFound, and a second DeleteKey of the same key also reports NotFound.
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A"), RegistryStatus::HasSubkeys);
    EXPECT_EQ(store.DeleteValue(HKEY_LOCAL_MACHINE, "A\\B", "missing"), RegistryStatus::NotFound);
    EXPECT_EQ(store.DeleteValue(HKEY_LOCAL_MACHINE, "A\\B", ""), RegistryStatus::Ok);
    std::string value;
    EXPECT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "A\\B", "", value), RegistryStatus::NotFound);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), RegistryStatus::Ok);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), RegistryStatus::NotFound);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A"), RegistryStatus::Ok);

    // Roots are not keys to write values on or to delete; bad paths and roots name nothing.
    EXPECT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "", "v", "x"), RegistryStatus::AccessDenied);
    EXPECT_EQ(store.DeleteKey(HKEY_CLASSES_ROOT, ""), RegistryStatus::AccessDenied);
    // An empty segment between two backslashes, or a root number the store lacks, gives BadName.
    EXPECT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "A\\\\B", "v", "x"), RegistryStatus::BadName);
    EXPECT_EQ(store.SetValue(0x80000001u, "A", "v", "x"), RegistryStatus::BadName);
}

// A store as a registration and the settings leave it, and the same store with one line damaged.
constexpr const char* kSoundStore =
    "Dunel registry 1\n"
    "\n[HKEY_CLASSES_ROOT\\Kelvantor.Converter]\n"
    "@=\"Converter Class\"\n"
    "\"CurVer\"=\"Kelvantor.Converter.1\"\n"
    "\n[HKEY_CLASSES_ROOT\\Kelvantor.Converter.1]\n"
    "@=\"Converter Class\"\n"
    "\"CLSID\"=\"{3A1E0F52-7C41-4E8B-9D2A-61C5B7E0A914}\"\n"
    "\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n"
    "\"Language\"=\"French\"\n"
    "\"Isha Dep Angle\"=\"17.5\"\n"
    "\"ADD TO STARTUP\"=\"0\"\n";

struct StoredValue {
    RegistryRoot root;
    const char* key;
    const char* name;  // "" is the default value
    const char* value;
};

// Every value of kSoundStore, listed in file order; isLost below matches a row by value name or
// key name.
constexpr StoredValue kStoredValues[] = {
    {HKEY_CLASSES_ROOT, "Kelvantor.Converter", "", "Converter Class"},
    {HKEY_CLASSES_ROOT, "Kelvantor.Converter", "CurVer", "Kelvantor.Converter.1"},
    {HKEY_CLASSES_ROOT, "Kelvantor.Converter.1", "", "Converter Class"},
    {HKEY_CLASSES_ROOT, "Kelvantor.Converter.1", "CLSID", "{3A1E0F52-7C41-4E8B-9D2A-61C5B7E0A914}"},
    {HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Language", "French"},
    {HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Isha Dep Angle", "17.5"},
    {HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "ADD TO STARTUP", "0"},
};

TEST_F(RegistryStoreTest, ADamagedLineIsLeftOutAndNamedAndTheFileIsKeptAsideOnTheNextWrite) {
    const std::string sound = kSoundStore;
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> lost;  // value names, or a key's name for a key whose name line broke
        std::vector<std::string> named;  // what the message must name
    } cases[] = {
        {"a quote deleted", Replaced(sound, "\"CurVer\"", "\"CurVer"), {"CurVer"}, {"line 5", "CurVer"}},
        {"a key name unclosed", Replaced(sound, "Kelvantor.Converter.1]", "Kelvantor.Converter.1"),
         {"Kelvantor.Converter.1"}, {"line 7", "Kelvantor.Converter.1"}},
        {"the last line cut short", sound.substr(0, sound.size() - 3), {"ADD TO STARTUP"}, {"line 14", "ADD TO STARTUP"}},
        // The values after it, up to the next key, go with it: the line may have been a key's name line.
        {"a line of other bytes", Replaced(sound, "\"Language\"", std::string("\x7f\x45\x4c\x46\x02\n") + "\"Language\""),
         {"Language", "Isha Dep Angle", "ADD TO STARTUP"}, {"line 12", "the 3 value lines after it"}},
        {"the format line damaged", Replaced(sound, "Dunel registry 1", "Dunel regstry 1"), {}, {"line 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the copy left by the previous case lets each case's copy be named .damaged.1
        // again, as the message check expects.
        std::filesystem::remove(path + ".damaged.1");
        folder.Write("config/dunel/registry", Bytes(c.text));
        RecordingMessageService messages;

        const auto isLost = [&](const StoredValue& v) {
            return std::find(c.lost.begin(), c.lost.end(), v.name) != c.lost.end() ||
                   std::find(c.lost.begin(), c.lost.end(), v.key) != c.lost.end();
        };
        for (const StoredValue& v : kStoredValues) {
            std::string value;
            if (isLost(v)) {
                EXPECT_EQ(store.GetValue(v.root, v.key, v.name, value), RegistryStatus::NotFound) << v.name;
            } else {
                ASSERT_EQ(store.GetValue(v.root, v.key, v.name, value), RegistryStatus::Ok) << v.key << " " << v.name;
                EXPECT_EQ(value, v.value);
            }
        }
        // The whole series of reads above shows one message, not one per read.
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& message = messages.shown[0].text;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        for (const std::string& named : c.named) EXPECT_NE(message.find(named), std::string::npos) << message;
        EXPECT_NE(message.find("keeps the damaged file as " + path + ".damaged.1."), std::string::npos) << message;

        // The next change keeps the damaged file aside first, then writes every value that could be read.
        ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Home Page", "x"), RegistryStatus::Ok);
        // The copy holds the damaged text byte for byte. The rewritten store keeps lost values
        // lost, and with no new damage no second message appears.
        EXPECT_EQ(Text(folder.Read("config/dunel/registry.damaged.1")), c.text);
        for (const StoredValue& v : kStoredValues) {
            std::string value;
            EXPECT_EQ(store.GetValue(v.root, v.key, v.name, value), isLost(v) ? RegistryStatus::NotFound : RegistryStatus::Ok)
                << v.name;
        }
        EXPECT_EQ(messages.shown.size(), 1u);  // the store written now is sound
    }
}

// A value line that broke on its own (its closing quote, its '=' or its text lost) takes no other value
// with it: every value after it in its key is used, and the message names the line.
TEST_F(RegistryStoreTest, ABrokenValueLineIsLeftOutAloneAndNamed) {
    const std::string settings =
        "Dunel registry 1\n"
        "\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n"
        "\"Language\"=\"German\"\n"
        "\"Isha Dep Angle\"=\"17.5\"\n"
        "\"ADD TO STARTUP\"=\"0\"\n"
        "\"Fajr Athan Type\"=\"3\"\n"
        "\"Other Athan Type\"=\"2\"\n"
        "\"Update Server\"=\"https://updates.example.org/dunel\"\n"
        "\"Custom Athan File0\"=\"/home/amina/Music/fajr.ogg\"\n"
        "\"Custom Athan File1\"=\"/home/amina/Music/athan.ogg\"\n";
    const std::vector<std::pair<std::string, std::string>> after = {
        {"ADD TO STARTUP", "0"},
        {"Fajr Athan Type", "3"},
        {"Other Athan Type", "2"},
        {"Update Server", "https://updates.example.org/dunel"},
        {"Custom Athan File0", "/home/amina/Music/fajr.ogg"},
        {"Custom Athan File1", "/home/amina/Music/athan.ogg"},
    };
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"its closing quote lost", "\"Isha Dep Angle\"=\"17.5"},
        {"its '=' lost", "\"Isha Dep Angle\"\"17.5\""},
        {"its text in UTF-16", std::string("\"Isha Dep Angle\"=\xff\xfe\"\x00\x31\x00\x37\x00\"\x00", 27)},
        {"its text of other bytes", "\"Isha Dep Angle\"=\x93\x01\x7f\\q"},
        {"the default value unclosed", "@=\"17.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("config/dunel/registry", Bytes(Replaced(settings, "\"Isha Dep Angle\"=\"17.5\"", c.line)));
        RecordingMessageService messages;
        for (int pass = 0; pass < 2; ++pass) {  // as read, then as the next change writes it back
            for (const auto& [name, value] : after) {
                std::string read;
                ASSERT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", name, read), RegistryStatus::Ok)
                    << name;
                EXPECT_EQ(read, value);
            }
            std::string angle;
            EXPECT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Isha Dep Angle", angle),
                      RegistryStatus::NotFound);
            // Only the first pass changes the store, so the second pass reads the file as that
            // SetValue rewrote it.
            if (pass == 0) {
                ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Language", "French"),
                          RegistryStatus::Ok);
            }
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& message = messages.shown[0].text;
        EXPECT_NE(message.find("line 5: in [HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]: " +
                               std::string(c.line[0] == '@' ? "@=" : "\"Isha Dep Angle\"")),
                  std::string::npos)
            << message;
        // after it is the phrase for values lost with a line, so its absence shows that this value
        // line took nothing with it.
        EXPECT_EQ(message.find("after it"), std::string::npos) << message;
    }
}

// Each damage keeps its own copy, named in its message, up to the newest few; a copy of an earlier
// version's single name counts as the oldest.
TEST_F(RegistryStoreTest, EachDamagedStoreIsKeptAsItsOwnCopyUpToTheNewestFive) {
    folder.Write("config/dunel/registry.damaged", Bytes("from an earlier version"));
    folder.Write("config/dunel/registry.damaged.x", Bytes("not a copy"));
    std::vector<std::string> damaged;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Each round appends a distinct unclosed value v1 to v7 to a sound store, so every file is
        // damaged and differs from the others.
        damaged.push_back(std::string(kSoundStore) + "\"v" + std::to_string(n) + "\"=\"unclosed\n");
        folder.Write("config/dunel/registry", Bytes(damaged.back()));
        RecordingMessageService messages;
        std::string value;
        ASSERT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Language", value), RegistryStatus::Ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string copy = path + ".damaged." + std::to_string(n);
        EXPECT_NE(messages.shown[0].text.find("keeps the damaged file as " + copy + "."), std::string::npos)
            << messages.shown[0].text;
        // The write keeps the damaged file as .damaged.n, n being the round, and then writes a
        // sound store. The next round overwrites that store with new damage.
        ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel\\Settings", "Home Page", "x"), RegistryStatus::Ok);
        EXPECT_EQ(Text(folder.Read("config/dunel/registry.damaged." + std::to_string(n))), damaged.back());
        if (n == 2) {
            EXPECT_EQ(Text(folder.Read("config/dunel/registry.damaged.1")), damaged[0]);  // the first stays
        }
    }
    for (int n = 1; n <= 7; ++n) {
        // Seven copies were made. Only the newest five, 3 to 7, remain, and the old single-name
        // copy counts as older still and is gone. The .x file is not a numbered copy and stays
        // untouched.
        const bool kept = n > 2;
        EXPECT_EQ(std::filesystem::exists(path + ".damaged." + std::to_string(n)), kept) << n;
        if (kept) {
            EXPECT_EQ(Text(folder.Read("config/dunel/registry.damaged." + std::to_string(n))), damaged[n - 1]);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged.x"));
}

// A key path of `depth` keys named "a" below HKEY_LOCAL_MACHINE, as a store line.
std::string DeepKeyLine(std::size_t depth) {
    std::string line = "[HKEY_LOCAL_MACHINE";
    for (std::size_t i = 0; i < depth; ++i) line += "\\a";
    return line + "]\n";
}

TEST_F(RegistryStoreTest, AKeyDeeperThanTheStoreHoldsMakesItDamagedWithoutACrash) {
    RecordingMessageService messages;
    const std::string header = "Dunel registry 1\n";
    folder.Write("config/dunel/registry", Bytes(header + DeepKeyLine(50000) + "\"v\"=\"x\"\n"));
    std::string value;
    // The 50000-level key line is refused whole, so its value v is not found under key a either.
    EXPECT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "a", "v", value), RegistryStatus::NotFound);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("deeper than 512 levels"), std::string::npos) << messages.shown[0].text;
    // The next change keeps the damaged file aside and writes a sound store.
    ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Dunel", "v", "1"), RegistryStatus::Ok);
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged.1"));

    // 512 levels are the limit; a path deeper than that names no key.
    RegistryTextDamage damage;
    ParseRegistryText(header + DeepKeyLine(512), damage);
    EXPECT_FALSE(damage.Any());
    ParseRegistryText(header + DeepKeyLine(513), damage);
    EXPECT_TRUE(damage.Any());
    std::string deepPath = "a";
    // deepPath holds 513 segments named a, one more than the limit, so SetValue rejects it as a
    // bad name.
    for (int i = 1; i < 513; ++i) deepPath += "\\a";
    EXPECT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, deepPath, "v", "x"), RegistryStatus::BadName);
}

TEST(RegistryText, ADeepKeyIsWrittenInTextLinearInItsDepth) {
    // Written key by key with the whole path on every line, 10,000 empty levels took 100 MB.
    constexpr std::size_t kDepth = 10000;
    RegistryTree tree;
    tree.CreateKey(HKEY_LOCAL_MACHINE, std::vector<std::string>(kDepth, "a"))->SetValue("v", "x");
    tree.CreateKey(HKEY_LOCAL_MACHINE, {"a", "b"});  // a key with nothing in it keeps its own line
    const std::string text = FormatRegistryText(tree);
    // Each level costs two bytes of \a in a full-path line, so staying under three bytes per level
    // leaves room for about one such line. Intermediate keys cannot each have a line naming their
    // whole path.
    EXPECT_LT(text.size(), 3 * kDepth);
    EXPECT_NE(text.find("\n[HKEY_LOCAL_MACHINE\\a\\b]\n"), std::string::npos);
    RegistryTextDamage damage;
    ParseRegistryText(text, damage);
    EXPECT_TRUE(damage.Any());  // deeper than a store may hold, but the writer itself copes
    RegistryTree shallow;
    shallow.CreateKey(HKEY_LOCAL_MACHINE, std::vector<std::string>(kMaxKeyDepth, "a"))->SetValue("v", "x");
    shallow.CreateKey(HKEY_LOCAL_MACHINE, {"a", "b"});
    // At exactly kMaxKeyDepth levels, the text parses back without damage into an equal tree.
    const RegistryTree again = ParseRegistryText(FormatRegistryText(shallow), damage);
    EXPECT_FALSE(damage.Any());
    EXPECT_TRUE(again == shallow);
}

TEST_F(RegistryStoreTest, ReadOnlyStoreCanBeReadButNotWritten) {
    ASSERT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "A", "v", "kept"), RegistryStatus::Ok);
    // 0444 leaves the file readable but not writable, so CheckAccess(Full) and SetValue are denied
    // while reads still return kept.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    EXPECT_EQ(store.CheckAccess(RegistryAccess::Full), RegistryStatus::AccessDenied);
    EXPECT_EQ(store.CheckAccess(RegistryAccess::Read), RegistryStatus::Ok);
    EXPECT_EQ(store.SetValue(HKEY_LOCAL_MACHINE, "A", "v", "changed"), RegistryStatus::AccessDenied);
    std::string value;
    ASSERT_EQ(store.GetValue(HKEY_LOCAL_MACHINE, "A", "v", value), RegistryStatus::Ok);
    EXPECT_EQ(value, "kept");
}

TEST_F(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 60;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                const std::string name = "writer" + std::to_string(child) + "-" + std::to_string(i);
                // Both children write 60 distinct names into the same key. The parent expects all
                // 120, so neither process may write back an older copy of the file over the
                // other's additions.
                ok = ok && store.SetValue(HKEY_LOCAL_MACHINE, "Software\\Race", name, name) == RegistryStatus::Ok;
            }
            _exit(ok ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RegistryTree tree = store.Read();
    const RegistryKey* key = tree.FindKey(HKEY_LOCAL_MACHINE, {"Software", "Race"});
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->NamedValues().size(), 2u * kWrites);
}

// The path is remembered between calls, so each change of the environment must still be followed,
// back and forth, and HOME only matters while XDG_CONFIG_HOME is unset or relative.
TEST(RegistryStorePath, FollowsXdgConfigHomeWhenItIsAbsolute) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const struct {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* path;
    } steps[] = {
        {"/tmp/somewhere", "/home/someone", "/tmp/somewhere/dunel/registry"},
        {"/tmp/elsewhere", "/home/someone", "/tmp/elsewhere/dunel/registry"},
        {"/tmp/somewhere", "/home/other", "/tmp/somewhere/dunel/registry"},
        {"relative/config", "/home/someone", "/home/someone/.config/dunel/registry"},
        {"relative/config", "/home/other", "/home/other/.config/dunel/registry"},
        {nullptr, "/home/someone", "/home/someone/.config/dunel/registry"},
        {"/tmp/somewhere", "/home/someone", "/tmp/somewhere/dunel/registry"},
    };
    for (const auto& step : steps) {
        // The steps switch XDG_CONFIG_HOME between absolute, relative and unset. A relative one is
        // ignored in favour of HOME/.config, for example /home/other/.config/dunel/registry.
        if (step.xdg) setenv("XDG_CONFIG_HOME", step.xdg, 1);
        else unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", step.home, 1);
        EXPECT_EQ(RegistryStore::UserStorePath(), step.path) << (step.xdg ? step.xdg : "unset") << " " << step.home;
        // ForUser must report the same path as UserStorePath for the current environment, not a
        // path from an earlier step.
        EXPECT_EQ(RegistryStore::ForUser().Path(), step.path);
    }
    // The saved variables are put back so later tests see the environment they started with.
    if (saved) setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace dunel

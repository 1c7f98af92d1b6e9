/*
 * Checks the INI reader. IniFile::Load reads a file and IniFile::Parse reads a byte string; both
 * give an object whose Value(section, key) returns std::nullopt when nothing is found, and a
 * QString, possibly empty, when the key is present. The first test runs a table of lookups on a
 * hand-written fixture. The next two cover line endings, a byte order mark and damaged bytes, and
 * the last checks ReadIniString, which takes a default and a buffer size.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

// The source folder comes from a compile-time definition, so the fixtures are found wherever the
// test binary runs.
const std::string kFixtures = DUNEL_SOURCE_DIR "/platform/tests/fixtures/";

TEST(IniFile, WindowsLookupRulesOnAHandWrittenFile) {
    const auto file = IniFile::Load(kFixtures + "quirks.ini");
    ASSERT_TRUE(file);
    const struct {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    } cases[] = {
        {"Other", "Key With Spaces", QStringLiteral("value with spaces")},
        {"OTHER", "key with spaces", QStringLiteral("value with spaces")},  // case does not matter
        {"other", "comma", QStringLiteral("one, two, three")},
        {"other", "semi", QStringLiteral("a;b ; not a comment")},
        {"other", "path", QStringLiteral("C:\\Program Files\\Dunel\\lang\\")},  // no escapes
        {"other", "quoted", QStringLiteral("  kept blanks  ")},             // one pair of quotes goes
        {"other", "single", QStringLiteral("single")},
        {"other", "inner", QStringLiteral("say \"hi\" now")},
        {"other", "halfquote", QStringLiteral("\"open only")},
        {"other", "dup", QStringLiteral("first")},  // the first of equal keys wins
        {"other", "MIXED", QStringLiteral("ok")},
        {"other", "empty", QString()},
        {"other", "nokey", QString()},
        {"other", "late", std::nullopt},  // a second section of the same name is not searched
        {"other", "missing", std::nullopt},
        {"other", "top", std::nullopt},   // lines before the first section belong to none
        {"nowhere", "dup", std::nullopt},
        {"Unicode", "arabic", QStringLiteral("مواقيت الصلاة")},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed section and key tell which
    // row failed.
    for (const auto& c : cases) {
        const auto value = file->Value(QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        EXPECT_EQ(value, c.expected) << c.section << "/" << c.key;
    }
}

TEST(IniFile, LineEndingsAndByteOrderMark) {
    for (const char* name : {"crlf.ini", "bom.ini"}) {
        const auto file = IniFile::Load(kFixtures + name);
        ASSERT_TRUE(file) << name;
        // The section searched is the fixture name before its dot, crlf or bom, and both lookups
        // must give value for key.
        EXPECT_EQ(file->Value(QString::fromLatin1(name).section(u'.', 0, 0), u"key"), QStringLiteral("value")) << name;
    }
}

TEST(IniFile, DamagedInputNeverFails) {
    // Invalid UTF-8, a NUL byte, an unclosed section and a line of 100000 characters.
    std::string bytes = "[a\nk=v\xff\xfe\n";
    // The value of x is 100000 characters long and must come back whole, so Parse puts no length
    // limit on a stored value.
    bytes += std::string("x=") + std::string(100000, 'y') + "\n[b]\n\x00z=1\n";
    const IniFile file = IniFile::Parse(bytes);
    // The [a line never closes its bracket, yet k is still found under section a despite the bytes
    // after v.
    EXPECT_TRUE(file.Value(u"a", u"k").has_value());
    EXPECT_EQ(file.Value(u"a", u"x")->size(), 100000);
    EXPECT_FALSE(IniFile::Load(kFixtures + "no-such-file.ini"));
}

TEST(ReadIniString, DefaultsAndTheBufferLimit) {
    testing::TempFolder folder;
    const std::string longValue(2000, 'a');
    const std::string text = "[s]\nk=v\nlong=" + longValue + "\n";
    folder.Write("f.ini", {text.begin(), text.end()});
    const std::string path = (folder / "f.ini").string();
    EXPECT_EQ(ReadIniString(path, u"s", u"k", QStringLiteral("d"), 1024), QStringLiteral("v"));
    EXPECT_EQ(ReadIniString(path, u"s", u"none", QStringLiteral("d"), 1024), QStringLiteral("d"));
    EXPECT_EQ(ReadIniString(path, u"t", u"k", QStringLiteral("d"), 1024), QStringLiteral("d"));
    EXPECT_EQ(ReadIniString(path + ".missing", u"s", u"k", QStringLiteral("d"), 1024), QStringLiteral("d"));
    // The size counts a terminator: the 2000-character value comes back as 1023 characters for
    // 1024 and 255 for 256. Missing keys, sections and files all give the default d instead.
    EXPECT_EQ(ReadIniString(path, u"s", u"long", {}, 1024).size(), 1023);
    EXPECT_EQ(ReadIniString(path, u"s", u"long", {}, 256).size(), 255);
}

}  // namespace
}  // namespace dunel

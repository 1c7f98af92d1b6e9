#include "data/text_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data/little_endian.h"
#include "data/scramble.h"
#include "tests/support/temp_folder.h"

namespace dunel {
namespace {

using testing::TempFolder;

std::vector<unsigned char> Index(const std::vector<int16_t>& offsets) {
    std::vector<unsigned char> bytes(offsets.size() * 2);
    for (std::size_t i = 0; i < offsets.size(); ++i) le::WriteInt16(bytes.data() + 2 * i, offsets[i]);
    return bytes;
}

std::vector<unsigned char> Scrambled(const std::string& plain) {
    const std::string s = UnscrambleText(plain);
    return {s.begin(), s.end()};
}

// Two texts of six languages: "a" "bb" "" "ccc" "d" "ee" / "F1" "" "G" "h" "i" "LAST!", stored as the
// shipped files store them (each code 1..127 raised by 127), written out byte by byte.
class TextTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Dat/T.DAT", {0xE0, 0xE1, 0xE1, 0xE2, 0xE2, 0xE2, 0xE3, 0xE4, 0xE4, 0xC5, 0xB0, 0xC6, 0xE7, 0xE8,
                                   0xCB, 0xC0, 0xD2, 0xD3, 0xA0});
        folder.Write("Dat/TI.DAT", Index({1, 2, 4, 4, 7, 8, 10, 12, 12, 13, 14, 15}));
    }
    TempFolder folder;
};

TEST_F(TextTableFixture, ExtentRuleAndLanguages) {
    const struct {
        int id, language;
        const char* expected;
    } cases[] = {
        {1, 1, "a"},  {1, 0, "a"},  // language 0 is English
        {1, 2, "bb"}, {1, 3, ""},   // equal offsets: empty
        {1, 6, "ee"},               // the last language ends where the next text begins
        {2, 1, "F1"}, {2, 2, ""},   {2, 6, "LAST!"},  // the last record runs to the last byte
    };
    for (const auto& c : cases) EXPECT_EQ(GetText(folder.Path(), c.id, c.language), c.expected) << c.id << "/" << c.language;
}

TEST_F(TextTableFixture, FailedLookupsGiveAnEmptyText) {
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {3, 1}, {5462, 1}, {1, 7}, {1, -1}, {30000, 6}};
    for (const auto& [id, language] : cases) EXPECT_EQ(GetText(folder.Path(), id, language), "") << id << "/" << language;
}

TEST(TextTableDamaged, NeverReadsOutsideTheFiles) {
    const struct {
        const char* what;
        std::vector<int16_t> offsets;
        std::string data;
    } cases[] = {
        {"offset beyond the end", {1, 2, 4, 4, 7, 900}, "abbcccd"},
        {"negative offset", {-5, 2, 4, 4, 7, 8}, "abbcccdee"},
        {"offsets going backwards", {5, 2, 4, 4, 7, 8}, "abbcccdee"},
        {"last offset two past the end", {1, 2, 4, 4, 7, 11}, "abbcccdee"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("Dat/T.DAT", Scrambled(c.data));
        folder.Write("Dat/TI.DAT", Index(c.offsets));
        for (int language = 1; language <= 6; ++language) {
            const std::string text = GetText(folder.Path(), 1, language);
            EXPECT_LE(text.size(), c.data.size()) << c.what;
        }
    }
    TempFolder odd;  // an index of an odd length: the half record is not a record
    odd.Write("Dat/T.DAT", Scrambled("abc"));
    odd.Write("Dat/TI.DAT", {1, 0, 2});
    EXPECT_EQ(GetText(odd.Path(), 1, 1), "abc");
    EXPECT_EQ(GetText(odd.Path(), 1, 2), "");
}

TEST(TextTableFiles, MissingFilesGiveAnEmptyText) {
    TempFolder folder;
    EXPECT_EQ(GetText(folder.Path(), 6, 1), "");
}

TEST(UnscrambleText, SwapsTheTwoHalvesAndKeepsZeroAnd255) {
    const std::string raw("\x00\x01\x7f\x80\xfe\xff", 6);
    const std::string out = UnscrambleText(raw);
    ASSERT_EQ(out.size(), raw.size());
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0);
    EXPECT_EQ(static_cast<unsigned char>(out[1]), 128);
    EXPECT_EQ(static_cast<unsigned char>(out[2]), 254);
    EXPECT_EQ(static_cast<unsigned char>(out[3]), 1);
    EXPECT_EQ(static_cast<unsigned char>(out[4]), 127);
    EXPECT_EQ(static_cast<unsigned char>(out[5]), 255);
    EXPECT_EQ(UnscrambleText(UnscrambleText("Fajr الفجر")), "Fajr الفجر");
    EXPECT_EQ(UnscrambleText(""), "");
}

// The stored form of known texts, byte by byte: the constant is the one the shipped files were written
// with, not merely one that undoes itself.
TEST(UnscrambleText, StoredBytesOfKnownTexts) {
    const struct {
        std::string plain;
        std::string stored;
    } cases[] = {
        {"Fajr", "\xC5\xE0\xE9\xF1"},
        {"Isha 18", "\xC8\xF2\xE7\xE0\x9F\xB0\xB7"},
        {"الفجر", "\x59\x28\x5A\x05\x5A\x02\x59\x2D\x59\x32"},  // UTF-8 bytes, each moved
        {std::string("\x01\x7F\x80\xFE", 4), std::string("\x80\xFE\x01\x7F", 4)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnscrambleText(c.stored), c.plain) << c.plain;
        EXPECT_EQ(UnscrambleText(c.plain), c.stored) << c.plain;
    }
}

// The table the build ships.
TEST(ShippedTextTable, HoldsEveryLanguage) {
    const std::string folder = DUNEL_PROGRAM_DIR "/";
    EXPECT_EQ(GetText(folder, 6, 1), "Fajr");
    EXPECT_EQ(GetText(folder, 6, 0), "Fajr");
    EXPECT_EQ(GetText(folder, 6, 4), "الفجر");
    EXPECT_EQ(GetText(folder, 27, 3), "Abbrechen");
    EXPECT_EQ(GetText(folder, 77, 6), "Lingkaran besar");
    EXPECT_EQ(GetText(folder, 2, 1), "");  // no role: stored empty
    // The shipped bytes themselves hold "Fajr" in its stored form.
    std::ifstream texts(folder + "Dat/T.DAT", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(texts)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("\xC5\xE0\xE9\xF1"), std::string::npos);
    for (int id = 6; id <= 11; ++id)
        for (int language = 1; language <= 6; ++language)
            EXPECT_FALSE(GetText(folder, id, language).empty()) << id << "/" << language;
}

}  // namespace
}  // namespace dunel

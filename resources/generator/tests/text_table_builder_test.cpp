/*
 * Tests BuildTextTable on tables of six language columns: one passing build read back through its
 * index and texts, then tables that each break one rule, including a repeated id.
 */
#include "resources/generator/text_table_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/little_endian.h"
#include "data/scramble.h"

namespace dunel::gen {
namespace {

using ::testing::HasSubstr;

// A table that passes: the one-word ids filled in, plus whatever a case adds or overrides.
TsvTable ValidTable(std::map<int, std::vector<std::string>> overrides = {}) {
    // Ids 12 to 17, 59 and 60 need one word in every language; each row here gives all six.
    std::map<int, std::vector<std::string>> texts = {
        {12, {"North", "Nord", "Norden", "شمال", "Norte", "Utara"}},
        {13, {"East", "Est", "Osten", "شرق", "Este", "Timur"}},
        {14, {"South", "Sud", "Süden", "جنوب", "Sur", "Selatan"}},
        {15, {"West", "Ouest", "Westen", "غرب", "Oeste", "Barat"}},
        {16, {"Degrees", "degrés", "Grad", "درجة", "grados", "derajat"}},
        {17, {"Minutes", "minutes", "Minuten", "دقيقة", "minutos", "menit"}},
        {59, {"Latitude", "Latitude", "Breite", "العرض", "Latitud", "Lintang"}},
        {60, {"Longitude", "Longitude", "Länge", "الطول", "Longitud", "Bujur"}},
    };
    // An override replaces a row or adds a new id; the line number is set to the id, so messages
    // name the id's line.
    for (auto& [id, row] : overrides) texts[id] = row;
    TsvTable t;
    t.header = {"id", "English", "French", "German", "Arabic", "Spanish", "Indonesian"};
    for (const auto& [id, row] : texts) {
        std::vector<std::string> fields{std::to_string(id)};
        fields.insert(fields.end(), row.begin(), row.end());
        t.rows.push_back(fields);
        t.lineNumbers.push_back(id);
    }
    return t;
}

TEST(BuildTextTable, WritesOneOffsetPerTextAndLanguage) {
    TextTableFiles files;
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildTextTable(ValidTable({{1, {"Wait", "", "", "", "", "six"}}}), files, errors));
    // 60 texts times 6 languages times a 2-byte offset: ids with no row still take index slots.
    EXPECT_EQ(files.index.size(), 60u * 6 * 2);
    // The first slot (id 1, English) points at byte 1; the second (id 1, French, empty) points at
    // byte 5, right after "Wait".
    EXPECT_EQ(le::ReadInt16(files.index.data()), 1);
    EXPECT_EQ(le::ReadInt16(files.index.data() + 2), 5);  // "Wait" is 4 bytes
    const std::string data(files.texts.begin(), files.texts.end());
    EXPECT_EQ(UnscrambleText(data.substr(0, 4)), "Wait");
}

TEST(BuildTextTable, RefusesTablesThatBreakTheFormat) {
    // "Selatan Jauh" breaks the one-word rule; "Deg" lacks the word the English text must hold; a
    // 33000-byte first text pushes the next offset to 33001.
    const struct {
        const char* what;
        TsvTable table;
        const char* error;
    } cases[] = {
        {"two words where one is needed", ValidTable({{14, {"South", "Sud", "Süden", "جنوب", "Sur", "Selatan Jauh"}}}),
         "must be one word"},
        {"empty compass word", ValidTable({{12, {"North", "", "Norden", "شمال", "Norte", "Utara"}}}), "must be one word"},
        {"English parser word missing", ValidTable({{16, {"Deg", "degrés", "Grad", "درجة", "grados", "derajat"}}}),
         "must contain \"degrees\""},
        {"row with five languages", ValidTable({{20, {"a", "b", "c", "d", "e"}}}), "needs 6 languages"},
        {"text starting beyond 32767", ValidTable({{1, {std::string(33000, 'x'), "", "", "", "", ""}}}),
         "beyond 32767"},
    };
    for (const auto& c : cases) {
        TextTableFiles files;
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildTextTable(c.table, files, errors)) << c.what;
        EXPECT_THAT(errors, ::testing::Contains(HasSubstr(c.error))) << c.what;
    }

    // Repeating the first row gives id 12 twice.
    TsvTable duplicate = ValidTable();
    duplicate.rows.push_back(duplicate.rows.front());
    duplicate.lineNumbers.push_back(99);
    TextTableFiles files;
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildTextTable(duplicate, files, errors));
    EXPECT_THAT(errors, ::testing::Contains(HasSubstr("appears twice")));
}

}  // namespace
}  // namespace dunel::gen

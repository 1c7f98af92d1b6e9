/*
 * Turns the rows of a tab-separated text source into two byte buffers: an index of little-endian
 * 16-bit offsets, one record per id and language, and a pool of text bytes that those offsets
 * point into. Rows are first gathered into a map keyed by id, and every row error is collected
 * before anything stops. Fixed ids are then checked to hold one word in each language. Only when
 * no error has been recorded is the index laid out, from id 1 up to the highest id, with empty
 * texts filling the gaps.
 */
#include "resources/generator/text_table_builder.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "data/dat_format.h"
#include "data/little_endian.h"
#include "resources/generator/string_pool.h"

namespace dunel::gen {

namespace {

// Texts that the program splits or searches word by word.
const std::map<int, std::string> kSingleWordIds = {{12, "north"}, {13, "east"},    {14, "south"}, {15, "west"},
                                                    {16, "degrees"}, {17, "minutes"}, {59, ""},     {60, ""}};

bool IsOneWord(const std::string& text) {
    return !text.empty() && text.find(' ') == std::string::npos && text.find('\t') == std::string::npos;
}

// Works on its own copy; the cast to unsigned char keeps tolower defined for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// At most four digits keeps stoi below 10000, and the all-digit check rejects signs and spaces;
// leading zeros pass, so "007" reads as 7, while "0" fails the final test.
bool ParseId(const std::string& field, int& id) {
    if (field.empty() || field.size() > 4 || !std::all_of(field.begin(), field.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return false;
    id = std::stoi(field);
    return id >= 1;
}

}  // namespace

bool BuildTextTable(const TsvTable& source, TextTableFiles& files, std::vector<std::string>& errors) {
    constexpr int kLanguages = dat::kTextLanguages;
    std::map<int, std::vector<std::string>> texts;
    for (std::size_t i = 0; i < source.rows.size(); ++i) {
        const auto& row = source.rows[i];
        const std::string where = "line " + std::to_string(source.lineNumbers[i]);
        int id = 0;
        if (row.empty() || !ParseId(row[0], id)) {
            errors.push_back(where + ": the id is not a whole number from 1 up");
            continue;
        }
        if (row.size() != static_cast<std::size_t>(kLanguages + 1)) {
            errors.push_back(where + ": text " + std::to_string(id) + " needs " + std::to_string(kLanguages) +
                             " languages, has " + std::to_string(row.size() - 1));
            continue;
        }
        // The first row with an id wins, and each later duplicate is reported with its own line.
        if (texts.count(id)) {
            errors.push_back(where + ": text " + std::to_string(id) + " appears twice");
            continue;
        }
        texts[id].assign(row.begin() + 1, row.end());
    }

    // Ids 59 and 60 carry an empty word, so they get only the one-word check and no English test.
    for (const auto& [id, englishWord] : kSingleWordIds) {
        const auto found = texts.find(id);
        if (found == texts.end()) {
            errors.push_back("text " + std::to_string(id) + " is missing; it must be one word in every language");
            continue;
        }
        for (int l = 0; l < kLanguages; ++l)
            if (!IsOneWord(found->second[l]))
                errors.push_back("text " + std::to_string(id) + " language " + std::to_string(l + 1) +
                                 " must be one word: \"" + found->second[l] + "\"");
        // Language 0 is taken as English, and the match is a lowercase substring, so "North" or
        // "Northern" both pass for id 12.
        if (!englishWord.empty() && Lower(found->second[0]).find(englishWord) == std::string::npos)
            errors.push_back("text " + std::to_string(id) + " in English must contain \"" + englishWord + "\"");
    }
    if (!errors.empty()) return false;

    const int lastId = texts.empty() ? 0 : texts.rbegin()->first;
    // The left side equals lastId * kLanguages, the record count, worked out in long so that it
    // cannot overflow before the comparison.
    if ((static_cast<long>(lastId) - 1) * kLanguages + kLanguages > INT16_MAX) {
        errors.push_back("text ids above " + std::to_string(INT16_MAX / kLanguages) + " cannot be indexed");
        return false;
    }
    StringPool pool;
    // If a later offset fails, the function returns with this buffer partly written and
    // files.texts untouched.
    files.index.assign(static_cast<std::size_t>(lastId) * kLanguages * dat::kTextIndexRecordSize, 0);
    for (int id = 1; id <= lastId; ++id) {
        const auto found = texts.find(id);
        for (int l = 0; l < kLanguages; ++l) {
            // An id with no row still adds one empty text per language, so every record gets an
            // offset.
            const int64_t offset = pool.Add(found == texts.end() ? std::string{} : found->second[l]);
            if (offset > dat::kMaxShortOffset) {
                errors.push_back("text " + std::to_string(id) + " language " + std::to_string(l + 1) +
                                 " starts at byte " + std::to_string(offset) + ", beyond " +
                                 std::to_string(dat::kMaxShortOffset));
                return false;
            }
            // Records run id first: id 3 with l = 1 lands at record 2 * kLanguages + 1.
            const std::size_t record = static_cast<std::size_t>(id - 1) * kLanguages + l;
            le::WriteInt16(files.index.data() + record * dat::kTextIndexRecordSize, static_cast<int16_t>(offset));
        }
    }
    files.texts = pool.Bytes();
    return true;
}

}  // namespace dunel::gen

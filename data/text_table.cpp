/*
 * Looks up one numbered text by turning the id and language into a record number, opening the text
 * file and its index under the given folder, and reading the stored string through the shared DAT
 * reader before unscrambling it. Nothing is cached between calls.
 */
#include "data/text_table.h"

#include "data/dat_file.h"
#include "data/dat_format.h"
#include "data/data_state.h"
#include "data/scramble.h"
#include "platform/program_path.h"

namespace dunel {

int TextRecordNumber(int textId, int language) {
    // Computed in long so a large id cannot overflow int before the range check; id 1, language 1
    // gives record 1, and id 5462, language 6 gives 32772, past INT16_MAX, so 0.
    const long record = (static_cast<long>(textId) - 1) * dat::kTextLanguages + language;
    return (record < 1 || record > INT16_MAX) ? 0 : static_cast<int>(record);
}

std::string GetText(const std::string& appFolder, int textId, int language) {
    // Language 0 is mapped before the range check so it gets exactly the record of language 1.
    if (language == 0) language = 1;
    if (language < 1 || language > dat::kTextLanguages) return {};
    const int record = TextRecordNumber(textId, language);
    if (record == 0) return {};

    DatFile texts, index;
    if (!texts.Open(ResolveProgramPath(appFolder, dat::kTextFile))) return {};
    if (!index.Open(ResolveProgramPath(appFolder, dat::kTextIndexFile))) return {};
    const auto raw = ReadStoredString(index, dat::kTextIndexRecordSize, OffsetWidth::Bits16, texts, record);
    // A read that yields no value becomes an empty text, the same as any other failed lookup.
    return raw ? UnscrambleText(*raw) : std::string{};
}

std::string GetText(int textId, int language) { return GetText(dataState().AppFolder, textId, language); }

}  // namespace dunel

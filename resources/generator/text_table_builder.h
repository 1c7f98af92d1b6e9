// Builds T.DAT and TI.DAT from the rows of the text source: id, then one text per language.
#pragma once

#include <string>
#include <vector>

#include "resources/generator/tsv.h"

namespace dunel::gen {

struct TextTableFiles {
    std::vector<unsigned char> index;  // TI.DAT: one 16-bit offset per text and language
    std::vector<unsigned char> texts;  // T.DAT: the scrambled texts
};

// Fills `files`, or lists in `errors` every rule the table breaks: ids that are not whole numbers from 1
// up or appear twice, rows without six languages, a text starting beyond byte 32767, a text that must
// be one word but is not, and English compass and unit words that the parsers look for.
bool BuildTextTable(const TsvTable& source, TextTableFiles& files, std::vector<std::string>& errors);

}  // namespace dunel::gen

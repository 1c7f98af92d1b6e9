/*
 * Looks up numbered texts in the program folder's text table, sending a language outside 0..6 to
 * language 1 first.
 */
#include "app/program_text.h"

#include "data/data_state.h"
#include "data/text_table.h"

namespace dunel {

namespace {
constexpr int kTableLanguages = 6;
}  // namespace

std::string ProgramText(int textId, int language) {
    if (language < 0 || language > kTableLanguages) language = 1;
    return GetText(dataState().AppFolder, textId, language);
}

QString ProgramQText(int textId, int language) { return QString::fromStdString(ProgramText(textId, language)); }

}  // namespace dunel

// Texts of the numbered text table as the windows ask for them.
#pragma once

#include <QString>
#include <array>
#include <string>

namespace dunel {

// The text table's languages in its order, language 1 first: the settings window's list, and the names
// of the language files the menu offers for them.
inline constexpr std::array<const char*, 5> kTextTableLanguages = {"English", "French", "German", "Arabic",
                                                                   "Spanish"};

// Text `textId` in `language` from the text table of the program folder (AppFolder). A language the
// table does not hold, as a damaged settings file gives, reads English rather than nothing.
std::string ProgramText(int textId, int language);
QString ProgramQText(int textId, int language);

}  // namespace dunel

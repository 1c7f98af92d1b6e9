// Texts of the numbered text table as the windows ask for them.
#pragma once

#include <QString>
#include <string>

namespace dunel {

// Text `textId` in `language` from the text table of the program folder (AppFolder). A language the
// table does not hold, as a damaged settings file gives, reads English rather than nothing.
std::string ProgramText(int textId, int language);
QString ProgramQText(int textId, int language);

}  // namespace dunel

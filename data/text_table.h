// The numbered text table: every visible text that does not come from a language file, in six
// languages (1 English, 2 French, 3 German, 4 Arabic, 5 Spanish, 6 Indonesian).
#pragma once

#include <cstdint>
#include <string>

namespace dunel {

// Text `textId` in `language` (0 counts as 1) from Dat/T.DAT and Dat/TI.DAT under `appFolder`. Both
// files are opened, read and closed on every call. A failed lookup (missing file, id or language out of
// range, damaged index) gives an empty text.
std::string GetText(const std::string& appFolder, int textId, int language);

// The same under the program's own folder (AppFolder).
std::string GetText(int textId, int language);

// Record number of a text in TI.DAT: (id - 1) * 6 + language, or 0 when it leaves the 16-bit range.
int TextRecordNumber(int textId, int language);

}  // namespace dunel

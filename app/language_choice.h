// One language for the whole program: the language menu's file and the settings window's text table
// language are chosen together, whichever of the two places the user used.
#pragma once

#include <QString>

namespace dunel {

// Chooses the language named `name` (without regard to case) in both places: the language file of that
// name, and the text table's language of that name, which takes effect at once and is kept in the
// applied settings. A name one of the two places does not know changes only the other.
// `menuIndex` names the language menu's item when the choice was made there.
void ChooseProgramLanguage(const QString& name, int menuIndex = -1);

}  // namespace dunel

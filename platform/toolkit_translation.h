// The toolkit's own texts (the standard buttons of message boxes, the file dialog's labels) in the
// language the user chose, from the translations the system ships for the toolkit.
#pragma once

#include <QString>

namespace dunel {

// Installs the toolkit's translation for the language of that English name ("Arabic", "German", ...),
// and removes the previous one. A language the toolkit has no translation for, English among them,
// leaves its own English texts. Returns whether a translation is now installed.
bool UseToolkitTranslation(const QString& languageName);

}  // namespace dunel

// Language files: Lang/<LanguageName>.ini beside the program, one per language, UTF-8. Single texts
// come through GetLangString; TranslateForm rewrites the captions, texts and tool tips of a whole
// window from the window's own section (keys: control name, name_index for a member of a control
// array, name + "TTIP" (+ "_index") for its tool tip). Files are read afresh on each call.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QObject;
class QWidget;

namespace dunel {

struct DataState;

// Longest text GetLangString returns, as a 1024-character buffer holds it.
inline constexpr int kLangStringMax = 1023;

// True for a name that stays inside the Lang folder: not empty, no "/", "\" or "..", no control
// characters. Language names come from the registry store and the folder listing: outside input.
bool IsSafeLanguageName(const std::string& languageName);

// Full path of the language file of `languageName` under `appFolder` ("" for an unsafe name). The
// folder "Lang" and the file name are matched without regard to case.
std::string LanguageFilePath(const std::string& appFolder, const std::string& languageName);
// The current language file: AppFolder and LanguageName of the state.
std::string CurrentLanguageFilePath(const DataState& state);
std::string CurrentLanguageFilePath();

// The value of `key` in `section` of the current language file, or `fallback` when the file, the
// section or the key is missing or the language name is unsafe; at most 1023 characters.
QString GetLangString(const DataState& state, const QString& section, const QString& key, const QString& fallback);
QString GetLangString(const QString& section, const QString& key, const QString& fallback);

// What the main window lends the translation when it translates itself ("frmMain"): its SetMenuBar
// and a way to set a variable of its movie. The program's wiring fills these in; unset hooks are skipped.
struct MainWindowHooks {
    std::function<void(const std::string& languageFile)> SetMenuBar;
    std::function<void(const QString& name, const QString& value)> SetMovieVariable;
};
MainWindowHooks& mainWindowHooks();

// Translates the window in place from the language file at `languageFile`: its caption from key = the
// window's name in section = the window's name (the name itself when missing), then every frame,
// label, skinned label, button, check box, option button and menu item that IsUntranslatedControl
// lets through: tool tip (only where one is set; a missing key clears it) and caption or text (a
// missing key gives the empty text). For "frmMain" it then calls the main window's hooks; the movie's
// "qibla" and "prayer_time" come from the state's current language file.
// A file that cannot be read, or a path with a ".." component, leaves the window untouched and gives
// false: a window whose texts were all blanked by a vanished file would be unusable.
bool TranslateForm(QWidget* window, const std::string& languageFile, const DataState& state);
bool TranslateForm(QWidget* window, const std::string& languageFile);

// "_" and the control's index for a member of a control array, "" for a single control.
QString ControlIndexSuffix(const QObject* control);
bool HasCaption(const QObject* control);
// True when the control has a tool tip and it is not empty.
bool HasToolTip(const QObject* control);
// Controls whose texts the program computes: names beginning with "mnuL" or "lblTime" and a fixed set
// of labels; names compare case-sensitively.
bool IsUntranslatedControl(const QObject* control);

}  // namespace dunel

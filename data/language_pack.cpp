/*
 * Locates language files and applies them to windows. Paths are built only from names that
 * IsSafeLanguageName accepts, TranslateForm refuses any path with a ".." step, and each call loads
 * the file afresh. TranslateForm sets the window title, then walks FormControls. For each control,
 * TranslateControl skips computed names and untranslated kinds, then writes the tool tip and the
 * caption or text from keys built from the control's name and array index. For the main window it
 * finishes through the hooks the program's wiring registers.
 */
#include "data/language_pack.h"

#include <QWidget>
#include <array>

#include "data/data_state.h"
#include "platform/forms.h"
#include "platform/ini_file.h"
#include "platform/program_path.h"
#include "platform/resolve_path.h"

namespace dunel {

namespace {

// Names that IsUntranslatedControl skips in addition to the "mnuL" and "lblTime" prefixes.
constexpr std::array<const char*, 10> kComputedLabels = {
    "lblLocationLat", "lblCity", "lblLocationLon", "lblTimeZone", "lblQibla",
    "lblDepr", "lblDepr1", "lblAlarm", "lblBegin", "lblEnd"};

bool IsTranslatedKind(ControlKind kind) {
    switch (kind) {
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::SkinLabel:
        case ControlKind::CommandButton:
        case ControlKind::MenuItem:
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: return true;
        default: return false;
    }
}

bool HasParentFolderStep(const std::string& path) {
    const std::string normalized = NormalizeSeparators(path);
    std::size_t start = 0;
    // Splits on '/' after normalizing separators. The loop runs while start is at most size(), so
    // a trailing empty segment is still visited. "Lang/../x.ini" contains the segment ".." and
    // returns true; "a..b" does not.
    while (start <= normalized.size()) {
        const std::size_t end = std::min(normalized.find('/', start), normalized.size());
        if (normalized.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

void TranslateControl(QObject* control, const QString& section, const IniFile& file) {
    if (IsUntranslatedControl(control)) return;
    const ControlKind kind = KindOf(control);
    if (!IsTranslatedKind(kind)) return;
    const QString name = control->objectName();
    const QString suffix = ControlIndexSuffix(control);
    // The tool tip is rewritten only when one is already set, and a missing key then clears it to
    // empty.
    if (HasToolTip(control))
        SetToolTip(control, file.Value(section, name + QStringLiteral("TTIP") + suffix).value_or(QString()));
    const QString text = file.Value(section, name + suffix).value_or(QString());
    // Controls that have a caption get it set; all others take the text instead.
    if (HasCaption(control)) SetCaption(control, text);
    else SetControlText(control, text);
    // Buttons get an explicit repaint after their text changes.
    if (kind == ControlKind::CommandButton) static_cast<QWidget*>(control)->update();
}

}  // namespace

bool IsSafeLanguageName(const std::string& languageName) {
    // Any "..", not only a whole path step, is refused, so "a..b" is unsafe here even though
    // HasParentFolderStep would let it through.
    if (languageName.empty() || languageName.find("..") != std::string::npos) return false;
    for (unsigned char c : languageName)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string LanguageFilePath(const std::string& appFolder, const std::string& languageName) {
    if (!IsSafeLanguageName(languageName)) return {};
    return ResolveProgramPath(appFolder, "Lang/" + languageName + ".ini");
}

std::string CurrentLanguageFilePath(const DataState& state) {
    return LanguageFilePath(state.AppFolder, state.LanguageName);
}

std::string CurrentLanguageFilePath() { return CurrentLanguageFilePath(dataState()); }

QString GetLangString(const DataState& state, const QString& section, const QString& key, const QString& fallback) {
    const std::string path = CurrentLanguageFilePath(state);
    // An unsafe name still yields the fallback, cut to kLangStringMax characters like a value read
    // from the file.
    if (path.empty()) return fallback.left(kLangStringMax);
    // kLangStringMax + 1 is passed as the buffer size, the 1024 that the header's limit describes.
    return ReadIniString(path, section, key, fallback, kLangStringMax + 1);
}

QString GetLangString(const QString& section, const QString& key, const QString& fallback) {
    return GetLangString(dataState(), section, key, fallback);
}

MainWindowHooks& mainWindowHooks() {
    static MainWindowHooks hooks;
    return hooks;
}

bool TranslateForm(QWidget* window, const std::string& languageFile, const DataState& state) {
    // A null window, an empty path or a ".." step returns false before anything is read, leaving
    // the window untouched.
    if (!window || languageFile.empty() || HasParentFolderStep(languageFile)) return false;
    const auto file = IniFile::Load(ResolvePath(languageFile));
    if (!file) return false;

    const QString section = window->objectName();
    // The title's key is the section name itself; when that key is missing, the section name
    // becomes the title.
    window->setWindowTitle(file->Value(section, section).value_or(section));
    for (QObject* control : FormControls(window)) TranslateControl(control, section, *file);

    // Only the main window calls the hooks, and each hook is skipped while unset.
    if (section == QLatin1String("frmMain")) {
        const MainWindowHooks& hooks = mainWindowHooks();
        if (hooks.SetMenuBar) hooks.SetMenuBar(languageFile);
        if (hooks.SetMovieVariable) {
            hooks.SetMovieVariable(QStringLiteral("qibla"),
                                   GetLangString(state, QStringLiteral("other"), QStringLiteral("14"), QStringLiteral("Qibla")));
            hooks.SetMovieVariable(QStringLiteral("prayer_time"),
                                   GetLangString(state, QStringLiteral("other"), QStringLiteral("13"), QStringLiteral("Prayer Times")));
        }
    }
    return true;
}

bool TranslateForm(QWidget* window, const std::string& languageFile) {
    return TranslateForm(window, languageFile, dataState());
}

QString ControlIndexSuffix(const QObject* control) {
    const auto index = ControlIndex(control);
    // For index 3 this gives "_3", so the keys read "name_3" and "nameTTIP_3".
    return index ? QStringLiteral("_%1").arg(*index) : QString();
}

bool HasCaption(const QObject* control) { return Caption(control).has_value(); }

bool HasToolTip(const QObject* control) {
    const auto tip = ToolTip(control);
    // A tool tip that is present but empty counts as none, so TranslateControl leaves it empty.
    return tip && !tip->isEmpty();
}

bool IsUntranslatedControl(const QObject* control) {
    const QString name = control->objectName();
    // The prefix and name tests are case-sensitive.
    if (name.startsWith(QLatin1String("mnuL")) || name.startsWith(QLatin1String("lblTime"))) return true;
    for (const char* label : kComputedLabels)
        if (name == QLatin1String(label)) return true;
    return false;
}

}  // namespace dunel

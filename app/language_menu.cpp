/*
 * Builds the main window's language menu from the Lang folder, where each .ini file is a language
 * and each .bmp file a flag, and applies a chosen language file to the window. A menu click goes
 * through ChooseProgramLanguage, which keeps the settings window's language in step and calls back
 * SelectLanguageFile. That call sets the layout direction and toolkit translation, skins and
 * translates the window again, then refreshes the flags. ImageList1 holds the flags, and each menu
 * item stores its flag's 1-based index in a property.
 */
#include "app/main_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "app/language_choice.h"
#include "data/data_state.h"
#include "data/language_pack.h"
#include "platform/forms.h"
#include "platform/message_service.h"
#include "platform/program_path.h"
#include "platform/qt_message_box.h"
#include "platform/skin_service.h"
#include "platform/toolkit_translation.h"

namespace dunel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFlagProperty = "flag";

// The name's characters are lowered and compared with `ending` as given, so `ending` must be in
// lower case; for example, "Arabic.INI" matches ".ini".
bool EndsWithNoCase(const std::string& name, const char* ending) {
    const std::string e = ending;
    if (name.size() < e.size()) return false;
    return std::equal(e.begin(), e.end(), name.end() - static_cast<std::ptrdiff_t>(e.size()),
                      [](char e, char c) { return std::tolower(static_cast<unsigned char>(c)) == e; });
}

// The plain files of the Lang folder, by name (the folder is found whatever its letter case).
std::vector<std::string> LanguageFolderFiles(const std::string& appFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = ResolveProgramPath(appFolder, "Lang");
    // A missing or unreadable folder, or an error midway, ends the list there without a message.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    // Sorting is by byte order, so names that begin with capitals come before lower-case ones.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void ApplyLanguageToToolkit(const std::string& languageName) {
    const QString name = QString::fromStdString(languageName);
    const bool arabic = name.toLower() == QLatin1String("arabic");
    QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    UseToolkitTranslation(name);
}

void frmMain::BuildLanguageMenu(const std::string& currentLanguage) {
    DataState& data = dataState();
    const QString current = QString::fromStdString(currentLanguage).toLower();
    try {
        const std::vector<std::string> files = LanguageFolderFiles(data.AppFolder);
        const fs::path folder = ResolveProgramPath(data.AppFolder, "Lang");
        for (const std::string& name : files) {
            if (!EndsWithNoCase(name, ".bmp")) continue;
            // A flag that cannot be read is only a missing decoration.
            const QPixmap picture(QString::fromStdString((folder / name).string()));
            if (!picture.isNull()) ImageList1.emplace_back(QString::fromStdString(name), QIcon(picture));
        }
        int n = 0;
        for (const std::string& name : files) {
            if (!EndsWithNoCase(name, ".ini")) continue;
            // EndsWithNoCase lets ".INI" through, but only a lower-case ".ini" yields the name;
            // any other case stops the whole build with the message below.
            const std::size_t end = name.find(".ini");
            if (end == std::string::npos)
                throw std::runtime_error("The language file \"" + name + "\" must end in \".ini\" written in lower case.");
            const QString language = QString::fromStdString(name.substr(0, end));
            data.UseLanguageFile = true;
            // The menu's first item already exists and takes the first language; each later
            // language gets a new action that calls mnuL_Click with its own index.
            if (n > 0) {
                QAction* item = mnuChangeLanguage->addAction(QString());
                item->setObjectName(QStringLiteral("mnuL"));
                SetControlIndex(item, n);
                item->setCheckable(true);
                connect(item, &QAction::triggered, this, [this, n] { mnuL_Click(n); });
                mnuL.append(item);
            }
            QAction* item = mnuL[n];
            item->setText(language);
            // The item is checked when its name equals the current language, without regard to
            // case.
            item->setChecked(language.toLower() == current);
            // Stores the flag's 1-based index, or -1 when no flag file of exactly that name was
            // loaded.
            item->setProperty(kFlagProperty, FindFlagImage(language + QStringLiteral(".bmp")));
            ++n;
        }
        if (mnuChangeLanguage->actions().isEmpty()) {
            mnuChangeLanguage->addAction(QStringLiteral("Not Available"))->setEnabled(false);
        }
        // When no .ini file renamed the first item, its "-" text becomes "Not Available".
        if (mnuL[0]->text() == QLatin1String("-")) mnuL[0]->setText(QStringLiteral("Not Available"));
        languageCount_ = n;
        languageMenuBuilt_ = true;
    } catch (const std::exception& error) {
        ShowMessage(error.what(), MessageIcon::None, kProgramTitle);
    }
    // This runs after an error too, so the items named before the error still get their flags.
    RefreshLanguageFlags();
}

int frmMain::FindFlagImage(const QString& key) const {
    for (std::size_t i = 0; i < ImageList1.size(); ++i)
        if (ImageList1[i].first == key) return static_cast<int>(i) + 1;
    return -1;
}

// A language shows its flag only while it is not the chosen one.
void frmMain::RefreshLanguageFlags() {
    for (QAction* item : mnuL) {
        const int flag = item->property(kFlagProperty).toInt();
        // An item without the property reads 0, and -1 marks no flag; neither value shows an icon.
        const bool hasFlag = flag >= 1 && flag <= static_cast<int>(ImageList1.size());
        item->setIcon(hasFlag && !item->isChecked() ? ImageList1[static_cast<std::size_t>(flag - 1)].second : QIcon());
    }
}

void frmMain::mnuL_Click(int index) {
    // Indices outside the menu are ignored.
    if (index < 0 || index >= mnuL.size()) return;
    ChooseProgramLanguage(mnuL[index]->text(), index);
}

void frmMain::SelectLanguageFile(int index) {
    if (index < 0 || index >= mnuL.size()) return;
    DataState& data = dataState();
    data.LanguageName = mnuL[index]->text().toStdString();
    for (int i = 0; i < languageCount_ && i < mnuL.size(); ++i) mnuL[i]->setChecked(false);
    mnuL[index]->setChecked(true);
    // The skin is set again before the language file's captions are applied.
    SkinWindow(this, QString::fromLatin1(kMainFormSkin));
    ApplyLanguageToToolkit(data.LanguageName);
    if (data.UseLanguageFile) TranslateMainWindow();
    RefreshLanguageFlags();
}

void frmMain::TranslateMainWindow() {
    // The labels that the clock writes are no captions: the language file must not blank them.
    QLabel* const computed[] = {lblDate, lblCurrTime, lblNextAthan, lblRemaining};
    QString texts[std::size(computed)];
    for (std::size_t i = 0; i < std::size(computed); ++i) texts[i] = computed[i]->text();
    const DataState& data = dataState();
    TranslateForm(this, LanguageFilePath(data.AppFolder, data.LanguageName));
    for (std::size_t i = 0; i < std::size(computed); ++i) computed[i]->setText(texts[i]);
}

}  // namespace dunel

/*
 * Finds a language by its English name and loads the toolkit's "qtbase" translation for it from
 * Qt's translations folder. It keeps the single installed translator in a function-local static,
 * so the next call can remove it before installing another.
 */
#include "platform/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace dunel {

namespace {

// The language files are named after the language in English, which is how the toolkit names its
// languages too.
QLocale::Language LanguageNamed(const QString& name) {
    // Scans every language after AnyLanguage without regard to case, so "arabic" finds Arabic, and
    // an unknown name ends as AnyLanguage.
    for (int l = QLocale::AnyLanguage + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return language;
    }
    return QLocale::AnyLanguage;
}

std::unique_ptr<QTranslator>& Installed() {
    // Owns the installed translator between calls and lives until the program exits.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool UseToolkitTranslation(const QString& languageName) {
    std::unique_ptr<QTranslator>& installed = Installed();
    // Removing first means every later failure leaves no translation at all, and the toolkit falls
    // back to its English texts.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QLocale::Language language = LanguageNamed(languageName);
    if (language == QLocale::AnyLanguage || language == QLocale::English) return false;
    auto translator = std::make_unique<QTranslator>();
    // Tries names made from "qtbase", "_" and the locale's languages, such as qtbase_de.qm.
    if (!translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    // Ownership moves to the static only once installing succeeded; on each failure the local
    // pointer deletes the translator.
    installed = std::move(translator);
    return true;
}

}  // namespace dunel

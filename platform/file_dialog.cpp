/*
 * Shows the common open and save dialogs through a replaceable FileDialogService. FileDialogs()
 * hands out the installed service, or a built-in one that runs a modal QFileDialog when none is
 * installed. ScriptedFileDialogs installs itself while it lives and then puts back the service it
 * replaced, so nested instances must end in reverse order of creation.
 */
#include "platform/file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace dunel {

namespace {

class QtFileDialogs : public FileDialogService {
public:
    QString GetSaveFileName(const FileDialogRequest& request) override {
        return Run(request, QFileDialog::AcceptSave);
    }
    QString GetOpenFileName(const FileDialogRequest& request) override {
        return Run(request, QFileDialog::AcceptOpen);
    }

private:
    // Both dialog kinds share this path: a save dialog accepts a name that does not exist yet, an
    // open dialog only an existing file. ".txt" and "txt" both become the suffix "txt". A
    // cancelled dialog yields an empty string.
    static QString Run(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        const QStringList filters = ConvertDialogFilter(request.filter);
        // An empty list leaves Qt's default filter in place.
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        QString suffix = request.defaultExtension;
        if (suffix.startsWith(u'.')) suffix.remove(0, 1);
        dialog.setDefaultSuffix(suffix);
        if (!request.promptOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
        if (dialog.exec() != QDialog::Accepted) return {};
        const QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.front();
    }
};

// The fallback service; currentService, when set, is not owned here.
QtFileDialogs qtDialogs;
FileDialogService* currentService = nullptr;

}  // namespace

FileDialogService& FileDialogs() { return currentService ? *currentService : qtDialogs; }

void SetFileDialogService(FileDialogService* service) { currentService = service; }

QStringList ConvertDialogFilter(const QString& filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral(R"(\(([^()]*)\)\s*$)"));
    const QStringList pieces = filter.split(u'|');
    QStringList result;
    // Pieces go in description/pattern pairs, and a description with no pattern piece after it is
    // dropped, so "A|*.a|B" yields only A's filter.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString description = pieces[i].trimmed();
        const QString patterns = pieces[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        if (patterns.isEmpty()) continue;
        // Qt reads the patterns from the last brackets: keep a description that already shows them.
        const QRegularExpressionMatch shown = trailingPatterns.match(description);
        // "Text Files (*.txt)" with patterns "*.txt" is kept as it is; "HTML Files" with
        // "*.htm;*.html" becomes "HTML Files (*.htm *.html)".
        if (shown.hasMatch() && shown.captured(1).split(u';', Qt::SkipEmptyParts).join(u' ').simplified() == patterns)
            result.append(description);
        else
            result.append((description.isEmpty() ? patterns : description) + QStringLiteral(" (") + patterns + u')');
    }
    return result;
}

// Remembers the service in use, possibly none, before taking its place.
ScriptedFileDialogs::ScriptedFileDialogs() : previous_(currentService) { SetFileDialogService(this); }

ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogService(previous_); }

QString ScriptedFileDialogs::GetSaveFileName(const FileDialogRequest& request) {
    requests.append(request);
    return answer;
}

QString ScriptedFileDialogs::GetOpenFileName(const FileDialogRequest& request) {
    requests.append(request);
    return answer;
}

}  // namespace dunel

// The common file dialogs, behind a replaceable service so that tests answer in place of the user.
// Filters come in the pipe-separated form "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" and are converted.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dunel {

struct FileDialogRequest {
    QString title;
    QString filter;            // "description|patterns|description|patterns..."
    QString defaultExtension;  // ".txt" or "txt": added to a name typed without one
    QString fileName;          // proposed name
    bool promptOverwrite = true;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen file's path, or "" when the user cancels.
    virtual QString GetSaveFileName(const FileDialogRequest& request) = 0;
    virtual QString GetOpenFileName(const FileDialogRequest& request) = 0;
};

// The service in use: QFileDialog until another is installed.
FileDialogService& FileDialogs();
// Installs a service (not owned); nullptr goes back to QFileDialog.
void SetFileDialogService(FileDialogService* service);

// "Text Files (*.txt)|*.txt|HTML Files|*.html" -> {"Text Files (*.txt)", "HTML Files (*.html)"}. A
// description that already ends with the same patterns in brackets is kept as it is; ";" between patterns
// becomes a blank. A trailing "|" and an odd last piece are ignored.
QStringList ConvertDialogFilter(const QString& filter);

// Answers every dialog with a preset name and records the requests. Installs itself while it lives.
class ScriptedFileDialogs : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    QString GetSaveFileName(const FileDialogRequest& request) override;
    QString GetOpenFileName(const FileDialogRequest& request) override;

    QString answer;  // "" acts as Cancel
    QList<FileDialogRequest> requests;

private:
    FileDialogService* previous_;
};

}  // namespace dunel

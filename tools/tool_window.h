// What the tool windows share: a closed window (frame, Escape or its own Close) is unloaded, as the
// toolkit does; each activation runs the window's Form_Activate; and the main window opens a tool window
// modally over itself, unloading it when it is closed, so that the next opening starts afresh.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QString>
#include <QWindow>
#include <string>

#include "app/form_access.h"
#include "app/main_window.h"
#include "data/data_state.h"
#include "data/language_pack.h"

class QPushButton;

namespace dunel {

class ToolWindow : public QDialog {
    Q_OBJECT
public:
    ToolWindow();

    virtual void Form_Activate() {}

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
};

// True for the language file named Arabic, in any letter case.
bool IsArabicLanguage(const std::string& languageName);

// Message text `key` of the language file's section "msg", or `fallback` without one.
QString MsgText(const char* key, const char* fallback);

// A named button with its English caption and, when given, its tool tip.
QPushButton* NewToolButton(QWidget* parent, const char* name, const char* caption, const char* tip = nullptr);

// Runs `handler` whenever the option becomes selected, by the user or by code, as an option's click
// handler runs.
template <class Handler>
void OnSelected(QRadioButton* option, Handler handler) {
    QObject::connect(option, &QRadioButton::toggled, option, [handler](bool on) {
        if (on) handler();
    });
}

// TranslateForm with the current language file when one is in use; true when the window was translated.
inline bool TranslateFromLanguageFile(QWidget* window) {
    const DataState& data = dataState();
    return data.UseLanguageFile && TranslateForm(window, LanguageFilePath(data.AppFolder, data.LanguageName));
}

// Shows `dialog` modally, owned by the window of `owner` (none: unowned); returns when it is closed.
// The dialog may be unloaded (deleted later) by then.
inline void ExecOwnedBy(QDialog* dialog, QWidget* owner) {
    if (owner) {
        if (QWindow* ownerWindow = owner->window()->windowHandle()) {
            dialog->winId();
            dialog->windowHandle()->setTransientParent(ownerWindow);
        }
    }
    dialog->exec();
}

template <class Form>
void ShowToolWindowModal() {
    QPointer<Form> form(&Forms::Get<Form>());
    ExecOwnedBy(form, Forms::Loaded<frmMain>());
    if (form && Forms::Loaded<Form>() == form) Forms::Unload<Form>();
}

}  // namespace dunel

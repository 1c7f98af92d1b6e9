// What every tool dialog does alike: it translates itself from the language file each time it is
// activated, and closing it from its frame or with Escape unloads it, as its close button does.
#pragma once

#include <QDialog>
#include <QEvent>

#include "app/form_access.h"
#include "data/data_state.h"
#include "data/language_pack.h"

namespace dunel {

// TranslateForm with the current language file when one is in use; true when the window was translated.
inline bool TranslateFromLanguageFile(QWidget* window) {
    const DataState& data = dataState();
    return data.UseLanguageFile && TranslateForm(window, LanguageFilePath(data.AppFolder, data.LanguageName));
}

// Form is the dialog class itself, with its Form_Activate.
template <class Form>
class ToolDialog : public QDialog {
public:
    ToolDialog() : QDialog(nullptr) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) static_cast<Form*>(this)->Form_Activate();
        return QDialog::event(event);
    }
    void reject() override {
        if (Forms::Loaded<Form>() == this) Forms::Unload<Form>();
        else QDialog::reject();
    }
};

}  // namespace dunel

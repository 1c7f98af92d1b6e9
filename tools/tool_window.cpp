/*
 * Shared behaviour of the tool windows: each gets the program icon, runs its Form_Activate on
 * every activation, and sends every close through reject so that a loaded window is unloaded
 * rather than only hidden.
 */
#include "tools/tool_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "app/named_control.h"
#include "app/program_icon.h"
#include "data/language_pack.h"

namespace dunel {

bool IsArabicLanguage(const std::string& languageName) {
    return QString::fromStdString(languageName).toLower() == QLatin1String("arabic");
}

QString MsgText(const char* key, const char* fallback) {
    return GetLangString(QStringLiteral("msg"), QString::fromLatin1(key), QString::fromLatin1(fallback));
}

QPushButton* NewToolButton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    if (tip) button->setToolTip(QString::fromUtf8(tip));
    return button;
}

ToolWindow::ToolWindow() : QDialog(nullptr) { setWindowIcon(ProgramIcon()); }

bool ToolWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(event);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event and calling reject makes a frame close take the same unloading path as
    // Escape.
    event->ignore();
    reject();
}

void ToolWindow::reject() {
    // When UnloadWindow reports false, the ordinary rejection hides the dialog and ends exec with
    // Rejected.
    if (!Forms::UnloadWindow(this)) QDialog::reject();
}

}  // namespace dunel

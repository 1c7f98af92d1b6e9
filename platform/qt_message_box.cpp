#include "platform/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace dunel {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

MessageAnswer FromQtButton(int button) {
    switch (button) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Retry: return MessageAnswer::Retry;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer QtMessageBoxService::Show(const Message& message) {
    QString text = QString::fromUtf8(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString title = message.title.empty() ? QString::fromUtf8(kProgramTitle) : QString::fromUtf8(message.title);
    QMessageBox box(ToQtIcon(message.icon), title, text, ToQtButtons(message.buttons), QApplication::activeWindow());
    // Arabic and other right-to-left texts read from the right.
    if (text.isRightToLeft()) box.setLayoutDirection(Qt::RightToLeft);
    return FromQtButton(box.exec());
}

}  // namespace dunel

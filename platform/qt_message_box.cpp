#include "platform/qt_message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <algorithm>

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

// The frame's title bar shows the title beside the window's icon and its buttons, often in bold; Qt
// leaves 50 pixels for them, and the title of a box with a short text is cut ("Inpu… rror"). A spacer
// across the box's grid keeps it as wide as the title needs, up to the width at which Qt starts to wrap
// a message.
void LeaveRoomForTitle(QMessageBox& box) {
    constexpr int kTitleBarLines = 6;  // the icon and three buttons, each about a line and a half square
    constexpr int kWidestBox = 500;
    auto grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QMargins margins = grid->contentsMargins();
    const int width = std::min(metrics.horizontalAdvance(box.windowTitle()) + kTitleBarLines * metrics.height(), kWidestBox) -
                      margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

MessageAnswer QtMessageBoxService::Show(const Message& message) {
    QString text = QString::fromUtf8(message.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString title = message.title.empty() ? QString::fromUtf8(kProgramTitle) : QString::fromUtf8(message.title);
    QMessageBox box(ToQtIcon(message.icon), title, text, ToQtButtons(message.buttons), QApplication::activeWindow());
    // Arabic and other right-to-left texts read from the right.
    if (text.isRightToLeft()) box.setLayoutDirection(Qt::RightToLeft);
    LeaveRoomForTitle(box);
    return FromQtButton(box.exec());
}

}  // namespace dunel

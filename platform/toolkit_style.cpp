#include "platform/toolkit_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace dunel {

namespace {

constexpr int kIconSpacing = 4;  // between a button's icon and its caption, as its size hint counts it

}  // namespace

// Qt 6.4 places the icon of a right-to-left button right of the middle but draws the caption from the
// button's left edge: an Arabic "OK" touches the frame and "Cancel" is cut. Here the two are centred
// together, the icon on the right and the caption against it, as the mirror of a left-to-right button.
void ToolkitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft || button->icon.isNull() ||
        button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    int flags = Qt::AlignVCenter | Qt::AlignRight | Qt::AlignAbsolute | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget)) flags |= Qt::TextHideMnemonic;
    const QRect area = button->rect;
    const int textWidth = button->fontMetrics.boundingRect(area, flags, button->text).width();
    const QSize icon = button->iconSize;
    const int left = area.x() + (area.width() - textWidth - kIconSpacing - icon.width()) / 2;
    QRect iconRect(left + textWidth + kIconSpacing, area.y() + (area.height() - icon.height()) / 2, icon.width(),
                   icon.height());
    // A marked shortcut breaks the joining of Arabic letters, which then take more room than measured: the
    // caption ends against the icon and may run further left, as a left-to-right one runs further right.
    QRect textRect(area.x(), area.y(), iconRect.left() - kIconSpacing - area.x(), area.height());
    if (button->state & (State_On | State_Sunken)) {
        const QPoint shift(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                           proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
        iconRect.translate(shift);
        textRect.translate(shift);
    }
    const QIcon::Mode mode = !(button->state & State_Enabled) ? QIcon::Disabled
                             : button->state & State_HasFocus ? QIcon::Active
                                                              : QIcon::Normal;
    button->icon.paint(painter, iconRect, Qt::AlignCenter, mode, button->state & State_On ? QIcon::On : QIcon::Off);
    proxy()->drawItemText(painter, textRect, flags, button->palette, button->state & State_Enabled, button->text,
                          QPalette::ButtonText);
}

// Over the style the toolkit chose (the desktop's, or the one the user named), not a fixed one.
void UseToolkitStyle() { QApplication::setStyle(new ToolkitStyle(QApplication::style()->name())); }

}  // namespace dunel

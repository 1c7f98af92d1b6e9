// The system's look for the toolkit's own controls, mended where Qt 6.4 draws a right-to-left one wrong.
#pragma once

#include <QProxyStyle>

namespace dunel {

// The system's style, except that a right-to-left button with an icon (the standard buttons of message
// boxes and of the file dialog) shows its caption beside its icon, as the mirror of a left-to-right one.
class ToolkitStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// The application draws with ToolkitStyle over the system's style.
void UseToolkitStyle();

}  // namespace dunel

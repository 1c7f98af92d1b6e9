#include "platform/toolkit_style.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QStyle>

namespace dunel {
namespace {

// The columns of a button's grab that differ from the same button without caption and icon: where its
// label is drawn, as [first, last].
std::pair<int, int> LabelColumns(QPushButton& button) {
    const QImage shot = button.grab().toImage();
    const QString text = button.text();
    const QIcon icon = button.icon();
    button.setText(QString());
    button.setIcon(QIcon());
    const QImage bare = button.grab().toImage();
    button.setText(text);
    button.setIcon(icon);
    int first = shot.width();
    int last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) != bare.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// A button of a message box or the file dialog, its icon and its caption side by side in the middle, in
// either direction: right to left, Qt 6.4 drew the caption from the button's left edge, against the frame
// ("OK" in Arabic) or cut by it ("Cancel").
TEST(ToolkitStyle, AButtonsIconAndCaptionStandTogetherInItsMiddleInBothDirections) {
    ToolkitStyle style;
    const struct {
        const char* caption;
        QStyle::StandardPixmap icon;
    } buttons[] = {{"\u062d\u0633\u0646\u064b\u0627", QStyle::SP_DialogOkButton},
                   {"\u0625\u0644\u063a\u0627\u0621", QStyle::SP_DialogCancelButton},
                   {"\u0625\u0644&\u063a\u0627\u0621", QStyle::SP_DialogCancelButton},
                   {"Abbrechen", QStyle::SP_DialogCancelButton}};
    for (const auto& b : buttons)
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(std::string(b.caption) + (direction == Qt::RightToLeft ? " right to left" : " left to right"));
            QGuiApplication::setLayoutDirection(direction);
            QPushButton button(style.standardIcon(b.icon), QString::fromUtf8(b.caption));
            button.setStyle(&style);
            button.resize(button.sizeHint().width() + 24, button.sizeHint().height());
            const auto [first, last] = LabelColumns(button);
            ASSERT_LT(first, last);
            const int left = first;
            const int right = button.width() - 1 - last;
            // A marked shortcut (the "&" of "Cancel") draws Arabic wider than measured, either way a few pixels.
            EXPECT_GE(left, 8);
            EXPECT_GE(right, 8);
            EXPECT_LE(std::abs(left - right), 8) << left << " " << right;
        }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace
}  // namespace dunel

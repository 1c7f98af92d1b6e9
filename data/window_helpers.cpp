/*
 * Helpers shared by many windows: centring a window, padding text, a wait that keeps the Qt event
 * loop turning, and the export's Save As dialog. Time for the wait comes from the clock service,
 * and the dialog goes through the injected file dialog service. The no-argument forms use the
 * program-wide services.
 */
#include "data/window_helpers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/clock_service.h"
#include "platform/file_dialog.h"

namespace dunel {

namespace {
// Longer waits are not meant; the cap keeps a damaged span from overflowing the milliseconds.
constexpr double kLongestPauseDays = 365.0;
}  // namespace

void CenterForm(QWidget* window) {
    if (!window) return;
    // A window not yet placed on a screen falls back to the primary one.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

QString CenterPadText(const QString& text, int width) {
    if (width <= 0) return {};
    if (text.size() >= width) return text.left(width);
    // "ab" in width 5 gives left 1 and right 2, so the odd blank goes right.
    const qsizetype left = (width - text.size()) / 2;
    const qsizetype right = width - left - text.size();
    return QString(left, u' ') + text + QString(right, u' ');
}

void PauseFor(double span) {
    // NaN and infinity count as 0, so the loop below still runs exactly one wait.
    const double days = std::isfinite(span) ? std::clamp(span, 0.0, kLongestPauseDays) : 0.0;
    // Seven seconds, 7.0 / 86400 days, becomes 7000 ms.
    const qint64 spanMs = std::llround(days * 86400000.0);
    QDateTime last = Clock().Now();
    qint64 elapsed = 0;
    do {
        // Each turn waits only for what is left of the span.
        Clock().WaitOnEventLoop(spanMs - elapsed);
        const QDateTime now = Clock().Now();
        const qint64 step = last.msecsTo(now);
        // Zero or backward steps, such as a clock set back, add nothing.
        if (step > 0) elapsed += step;
        last = now;
    } while (elapsed < spanMs);
}

QString ShowSaveAsDialog(FileDialogService& dialog) {
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.defaultExtension = QStringLiteral(".txt");
    // Description and pattern alternate, separated by '|'.
    request.filter = QStringLiteral(
        "Text Files (*.txt)|*.txt|RichText Files (*.doc)|*.doc|All Files (*.*)|*.*|HTML Files|*.html");
    request.promptOverwrite = true;
    return dialog.GetSaveFileName(request);
}

QString ShowSaveAsDialog() { return ShowSaveAsDialog(FileDialogs()); }

}  // namespace dunel

// The notification-area icon of the main window: its tip shows the next prayer and the time left, a
// double click brings the main window back, its menu is the main window's mnuPopup.
#pragma once

#include <QString>
#include <string>

namespace dunel {

// The longest tip the icon shows; a longer text keeps its first 63 characters.
inline constexpr int kTrayTipLength = 63;
QString CutTrayTip(const QString& text);

// The tip from the main window's captions: for Arabic the time left comes first and nothing separates
// the pieces; otherwise "<Label1><next prayer> <Label3><time left>".
QString TrayTipText(const std::string& languageName, const QString& label1, const QString& nextAthan,
                    const QString& label3, const QString& remaining);

// Adds the icon with the program's title as its tip.
void AddTrayIcon();
void RemoveTrayIcon();
void SetTrayTip(const QString& text);
// Sets the tip from the main window's labels (only when it changed).
void RefreshTrayTip();

}  // namespace dunel

// Window skins: our own style sheets, fixed in the program. The main window takes the named skin
// "MainForm"; every other window takes the common skin. A window that is never skinned still works.
#pragma once

#include <QString>

class QWidget;

namespace dunel {

inline constexpr const char* kMainFormSkin = "MainForm";
// The property that records which skin a window wears ("" when none).
inline constexpr const char* kSkinProperty = "skin";

// Applies the common skin to the window.
void SkinWindow(QWidget* window);
// Applies a named skin; an unknown name leaves the window as it is and gives false.
bool SkinWindow(QWidget* window, const QString& skinName);

// The style sheet of the common skin and of a named one ("" for an unknown name).
QString CommonSkinStyleSheet();
QString NamedSkinStyleSheet(const QString& skinName);

}  // namespace dunel

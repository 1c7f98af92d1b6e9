// Window skins: our own looks, fixed in the program. The main window takes the named skin "MainForm";
// every other window takes the common skin. A window that is never skinned still works.
//
// All skins live in one application style sheet, installed by the first skinned window, each rule
// scoped to the windows that wear its skin (the window's "skin" property): one sheet parsed once, not a
// sheet and a style object for every skinned window.
#pragma once

#include <QString>

class QGroupBox;
class QWidget;

namespace dunel {

inline constexpr const char* kMainFormSkin = "MainForm";
// The property that records which skin a window wears ("" when none).
inline constexpr const char* kSkinProperty = "skin";

// Applies the common skin to the window.
void SkinWindow(QWidget* window);
// Applies a named skin; an unknown name leaves the window as it is and gives false.
bool SkinWindow(QWidget* window, const QString& skinName);
// A group box drawn as a heading: its caption alone, without the box.
void SkinAsHeading(QGroupBox* box);
// A label drawn as a link (blue, underlined), in any window.
void SkinAsLink(QWidget* label);

// The rules of the common skin and of a named one ("" for an unknown name), as they stand in the
// application style sheet.
QString CommonSkinStyleSheet();
QString NamedSkinStyleSheet(const QString& skinName);
// The application style sheet that the first skinned window installs.
QString ApplicationStyleSheet();

}  // namespace dunel

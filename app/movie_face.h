// Helpers of the main window's movie face.
#pragma once

#include <QString>

class QWidget;

namespace dunel {

// "January" to "December" for 1 to 12; "" otherwise.
QString EnglishMonthName(int month);

// Lets the window follow the mouse as if its title bar were dragged.
void DragMainWindow(QWidget* window);

// Starts the desktop's date-and-time settings, or says that none is available.
void OpenDateTimeSettings();

// What the face sends and where its menus open.
inline constexpr int kMenuTop = 135;
inline constexpr int kAthanMenuLeft = 10;
inline constexpr int kSettingsMenuLeft = 70;
inline constexpr int kToolsMenuLeft = 130;
inline constexpr int kHelpMenuLeft = 190;
inline constexpr int kMenuButtonWidth = 58;  // the face's menu buttons start at the lefts above

}  // namespace dunel

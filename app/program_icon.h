// The program's picture: a gold crescent and star on a green disc, drawn at any size. It is the tray
// icon, the windows' icon and the message box's decoration.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace dunel {

QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();

}  // namespace dunel

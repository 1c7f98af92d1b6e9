// The program starts by loading its main window; everything else happens inside that window's load
// handler. No command line is read.
#include <QApplication>
#include <QQuickWindow>

#include "app/form_access.h"
#include "app/main_window.h"
#include "app/program_instance.h"
#include "app/program_wiring.h"
#include "data/program_folder.h"
#include "platform/message_service.h"
#include "platform/qt_message_box.h"
#include "platform/toolkit_style.h"

int main(int argc, char* argv[]) {
    // The face is a small 2-D scene that changes one text a second: drawn by the processor it costs a
    // fraction of what a graphics context costs in memory and time.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    dunel::UseToolkitStyle();
    // Closing the main window only hides it: the program lives on in the notification area.
    QApplication::setQuitOnLastWindowClosed(false);
    dunel::QtMessageBoxService messages;
    dunel::SetMessageService(&messages);
    dunel::InitProgramFolder();
    dunel::WireProgram();

    dunel::Forms::frmMain();
    int code = 0;
    if (!dunel::ProgramEnded()) code = QApplication::exec();

    dunel::Forms::UnloadAll();
    dunel::ReleaseProgramLock();
    dunel::SetMessageService(nullptr);
    return code;
}

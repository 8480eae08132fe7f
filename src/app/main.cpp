// Start-up: the application, the main window and the hidden About window; the
// event loop runs until the main window is closed.
#include <QApplication>

#include "about/about_window.h"
#include "app/form1.h"
#include "app/qt_message_box.h"
#include "platform/error_display.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(quorelix::kApplicationTitle);
    quorelix::InstallQtMessageBoxes();

    quorelix::TForm1 Form1;
    Form1.show();
    return application.exec() == 0 ? 0 : 0;
}

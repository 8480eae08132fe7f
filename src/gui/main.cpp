// Start-up: the application, the main window and the hidden About window; the
// event loop runs until the main window is closed, and the program returns 0.
#include <QApplication>

#include "core/platform/error_display.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/qt_message_box.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(quorelix::kApplicationTitle);
    quorelix::InstallQtMessageBoxes();

    // An error of the program's own that escapes start-up or the event loop is
    // shown like any other; the program still ends normally.
    quorelix::DispatchEvent([&] {
        quorelix::TForm1 Form1;
        quorelix::Taboutme aboutme;
        Form1.SetAboutWindow(&aboutme);
        Form1.show();
        QApplication::exec();
    });
    return 0;
}

// Start-up: the application and the main window (the About window is made when
// it is first opened); the event loop runs until the main window is closed, and
// the program returns 0.
// --help and --version print and end before any window or display is needed.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "core/errors/error_display.h"
#include "core/numeric/extended.h"
#include "gui/font_configuration_ahead.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/after_first_paint.h"
#include "gui/widgets/painted_icon_style.h"
#include "gui/widgets/qt_message_box.h"

namespace {

constexpr const char* kHelp =
    "Usage: quorelix [--help | --version]\n"
    "\n"
    "Opens the Quorelix window, a calculator for a venturi flow meter read with a\n"
    "two-leg manometer. Other arguments are ignored.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "The same calculation without a window: quorelix-cli --help.\n";

constexpr const char* kNoDisplay =
    "quorelix: cannot open the display; start it in a desktop session, or use quorelix-cli\n";

// The toolkit's messages while it opens the display: held back so that a
// display that cannot be opened gives one line of ours instead of the
// toolkit's complaints and abort, and passed on once the display is open.
std::vector<std::pair<QtMsgType, QString>>& HeldMessages()
{
    static std::vector<std::pair<QtMsgType, QString>> messages;
    return messages;
}

void HoldBackStartMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {  // no platform could be opened
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    HeldMessages().emplace_back(type, message);
}

// Handles --help and --version; returns true when the program is to end.
bool PrintedInformation(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quorelix " QUORELIX_VERSION "\narithmetic: %s\n", quorelix::kArithmeticName);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (PrintedInformation(argc, argv)) return std::fflush(stdout) == 0 ? 0 : 1;

    quorelix::FontConfigurationAhead fonts;
    const QtMessageHandler previous = qInstallMessageHandler(HoldBackStartMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : std::exchange(HeldMessages(), {}))
        qt_message_output(type, QMessageLogContext(), message);

    QApplication::setApplicationName(quorelix::kApplicationTitle);
    quorelix::InstallQtMessageBoxes();
    // Before the first widget: the menu bar asks the style for an icon as it is built.
    QApplication::setStyle(new quorelix::PaintedIconStyle);
    fonts.Wait();  // the window's first label measures its text

    // An error of the program's own that escapes start-up or the event loop is
    // shown like any other; the program still ends normally.
    quorelix::DispatchEvent([&] {
        quorelix::TForm1 Form1;
        Form1.show();
        // Once the window is on the screen: sheets a killed program left are
        // offered back (their question and the lab module wait until then).
        quorelix::RunAfterFirstPaint(&Form1, [&Form1] { Form1.OfferRecoveredSheets(); });
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, &Form1, &quorelix::TForm1::CommitSessionData);
        QApplication::exec();
    });
    return 0;
}

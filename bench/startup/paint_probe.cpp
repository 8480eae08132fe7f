// Linked into a start-up probe: as soon as the application object exists it
// watches for the first paint of a top-level window, prints the monotonic
// clock at that moment ("painted <ns>") and ends the event loop.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

class FirstPaintProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done_ && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->window()->isVisible() && widget->window() == widget->window()->window() &&
                widget->window()->inherits("QMainWindow")) {
                done_ = true;
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("painted %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                // Let this paint finish, then close every window so the program returns.
                QTimer::singleShot(0, [] {
                    QApplication::closeAllWindows();
                    QApplication::quit();
                });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

void InstallProbe()
{
    qApp->installEventFilter(new FirstPaintProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

// Why a timer: a SIGCHLD handler would also see children that are not the
// launcher's, and a blocking wait would freeze the window. A look every few
// hundred milliseconds while a browser runs costs nothing noticeable.
#include "gui/widgets/opener_watch.h"

#include <QCoreApplication>
#include <QTimer>

#include "core/errors/error_display.h"
#include "core/help/browser.h"

namespace quorelix {
namespace {

QTimer* Timer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());  // ends with the application
        t->setInterval(kBrowserWatchInterval);
        QObject::connect(t, &QTimer::timeout, t, [t] {
            // A box runs its own event loop: no second look while it is shown.
            t->stop();
            std::size_t running = 0;
            DispatchEvent([&running] { running = ReportEndedBrowsers(); });
            if (running > 0) t->start();
        });
        return t;
    }();
    return timer;
}

}  // namespace

void WatchStartedBrowsers()
{
    if (QCoreApplication::instance() == nullptr) return;
    QTimer* timer = Timer();
    if (!timer->isActive()) timer->start();
}

}  // namespace quorelix

// A program of the recovery test's own: the real windows in a process of
// their own, with a lab sheet into which a block was pasted and nothing
// saved. Once the sheet's recovery file is written it prints the sheet's
// cells and summary, then "ready", and waits to be killed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

#include "core/platform/state_folder.h"
#include "lab_sheet_fixture.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    auto form = quorelix::testing::NewMainWindow();
    if (!form) return 1;
    quorelix::LabWindow* lab = quorelix::testing::OpenLabSheet(*form);
    if (lab == nullptr) return 1;
    quorelix::testing::PasteIntoLab(lab, quorelix::testing::kLabBlock);

    const QDir folder(QString::fromStdString(quorelix::LabRecoveryFolder()));
    QElapsedTimer waited;
    waited.start();
    while (folder.entryList({"*.qlab"}, QDir::Files).isEmpty()) {
        if (waited.elapsed() > 10000) return 2;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // How long the first change took to reach the recovery file.
    std::printf("written after %lld ms\n", static_cast<long long>(waited.elapsed()));
    const quorelix::LabTableModel* model = lab->Model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QString line;
        for (int column = 0; column < model->columnCount(); ++column)
            line += model->data(model->index(row, column), Qt::DisplayRole).toString() + '|';
        std::printf("cells %s\n", line.toUtf8().constData());
    }
    for (const QString& line : quorelix::testing::LabSummaryText(lab).split('\n'))
        std::printf("summary %s\n", line.toUtf8().constData());
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// Recovery of unsaved sheets: a real program killed with SIGKILL after a
// paste, and the next start offering its sheet back with every row and the
// same summary; each answer to the offer; a sheet closed normally leaving no
// recovery file behind.
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/platform/state_folder.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui_test_support.h"
#include "lab_sheet_fixture.h"
#include "support/box_recorder.h"
#include "support/small_disk.h"

using quorelix::BoxAnswer;
using quorelix::LabWindow;
using quorelix::testing::QuestionRecorder;

namespace {

QStringList SheetFiles()
{
    return QDir(QString::fromStdString(quorelix::LabRecoveryFolder())).entryList({"*.qlab"}, QDir::Files);
}

// What the killed program showed: its cells and summary lines, as printed.
struct Shown {
    QStringList cells;
    QStringList summary;
};

QStringList CellLines(LabWindow* lab)
{
    const quorelix::LabTableModel* model = lab->Model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        QString line;
        for (int column = 0; column < model->columnCount(); ++column)
            line += model->data(model->index(row, column), Qt::DisplayRole).toString() + '|';
        lines << line;
    }
    return lines;
}

}  // namespace

Q_DECLARE_METATYPE(quorelix::BoxAnswer)

class LabRecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir state;
    std::unique_ptr<quorelix::testing::BoxRecorder> boxes;

    // Starts the helper program, waits until its sheet is in the recovery
    // folder, and returns what it showed; the process is left running.
    Shown StartKilledProgram(QProcess& program)
    {
        Shown shown;
        program.setProgram(QUORELIX_RECOVERY_HELPER);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        if (!program.waitForStarted(10000)) return shown;
        QByteArray output;
        while (!output.contains("ready\n") && program.waitForReadyRead(20000))
            output += program.readAllStandardOutput();
        for (const QString& line : QString::fromUtf8(output).split('\n')) {
            if (line.startsWith("cells ")) shown.cells << line.mid(6);
            if (line.startsWith("summary ")) shown.summary << line.mid(8);
        }
        return shown;
    }

private slots:
    void init()
    {
        // Each case with a recovery folder of its own; the helper inherits it.
        QVERIFY(state.isValid());
        QDir(state.path()).removeRecursively();
        QVERIFY(QDir().mkpath(state.path()));
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        boxes = std::make_unique<quorelix::testing::BoxRecorder>();
    }

    void cleanup()
    {
        for (LabWindow* window : quorelix::testing::OpenLabWindows()) window->CloseDiscarding();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes.reset();
    }

    void killedProgramsSheetIsOfferedAndRestored_data()
    {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("restore") << BoxAnswer::Restore;
        QTest::newRow("discard") << BoxAnswer::Discard;
        QTest::newRow("cancel: offered again next time") << BoxAnswer::Cancel;
    }

    void killedProgramsSheetIsOfferedAndRestored()
    {
        QFETCH(BoxAnswer, answer);
        QProcess program;
        const Shown shown = StartKilledProgram(program);
        QCOMPARE(shown.cells.size(), 3);
        QCOMPARE(SheetFiles().size(), 1);

        {
            // While that program runs its sheet is its own: no offer here.
            auto form = quorelix::testing::NewMainWindow();
            QuestionRecorder questions({BoxAnswer::Restore});
            form->OfferRecoveredSheets();
            QVERIFY(questions.Questions().empty());
            QVERIFY(quorelix::testing::OpenLabWindows().isEmpty());
        }

        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);

        auto form = quorelix::testing::NewMainWindow();
        QuestionRecorder questions({answer});
        form->OfferRecoveredSheets();
        QCOMPARE(questions.Questions().size(), size_t(1));
        const std::string& text = questions.Questions()[0].text;
        QVERIFY2(text.find("\"Untitled\" (3 rows") != std::string::npos, text.c_str());
        const QList<LabWindow*> windows = quorelix::testing::OpenLabWindows();
        QCOMPARE(windows.size(), answer == BoxAnswer::Restore ? 1 : 0);
        QCOMPARE(SheetFiles().size(), answer == BoxAnswer::Discard ? 0 : 1);
        if (answer == BoxAnswer::Restore) {
            LabWindow* lab = windows.front();
            QCOMPARE(CellLines(lab), shown.cells);
            QCOMPARE(quorelix::testing::LabSummaryText(lab).split('\n'), shown.summary);
            QVERIFY(lab->isWindowModified());  // restored, not saved
            QVERIFY(lab->windowTitle().startsWith("Untitled"));
            // Closed without saving: the copy goes with it.
            lab->CloseDiscarding();
            QVERIFY(SheetFiles().isEmpty());
        }
        if (answer == BoxAnswer::Cancel) {
            QuestionRecorder again({BoxAnswer::Discard});
            form->OfferRecoveredSheets();
            QCOMPARE(again.Questions().size(), size_t(1));
            QVERIFY(SheetFiles().isEmpty());
        }
        QVERIFY(boxes->Boxes().empty());
    }

    // Every change reaches the recovery file within two seconds; a save
    // and a normal close leave no recovery file.
    void recoveryFileFollowsTheSheet()
    {
        auto form = quorelix::testing::NewMainWindow();
        LabWindow* lab = quorelix::testing::OpenLabSheet(*form);
        QVERIFY(lab != nullptr);
        QVERIFY(SheetFiles().isEmpty());  // nothing changed, nothing to keep
        quorelix::testing::PasteIntoLab(lab, quorelix::testing::kLabBlock);
        QTRY_COMPARE_WITH_TIMEOUT(SheetFiles().size(), 1, 2000);

        const QString path = state.filePath("saved.qlab");
        {
            quorelix::testing::FileAnswers answers({path});
            QTest::keyClick(lab, Qt::Key_S, Qt::ControlModifier);
        }
        QVERIFY(SheetFiles().isEmpty());
        quorelix::testing::PasteIntoLab(lab, "100\t20\t50\t12\n");
        QTRY_COMPARE_WITH_TIMEOUT(SheetFiles().size(), 1, 2000);
        // Undone back to what was saved: nothing left to recover.
        QTest::keyClick(lab, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(SheetFiles().size(), 0, 2000);

        quorelix::testing::PasteIntoLab(lab, "100\t20\t50\t12\n");
        QTRY_COMPARE_WITH_TIMEOUT(SheetFiles().size(), 1, 2000);
        QuestionRecorder questions({BoxAnswer::Discard});
        lab->close();
        QCOMPARE(questions.Questions().size(), size_t(1));
        QVERIFY(SheetFiles().isEmpty());
        QVERIFY(QDir(QString::fromStdString(quorelix::LabRecoveryFolder())).entryList(QDir::Files).isEmpty());
    }

    // The state folder's disk full: the sheet stays changed, the last copy
    // that could be written stays, the status says why, and one box tells the
    // user, not one a change; once a copy is written again, a later failure
    // is told again.
    void recoveryCopyThatCannotBeWrittenIsToldOnce()
    {
        quorelix::testing::SmallDisk small(QFile::encodeName(state.path()).toStdString());
        if (!small.Mounted()) QSKIP("a full disk of the test's own needs root (mount)");
        auto form = quorelix::testing::NewMainWindow();
        LabWindow* lab = quorelix::testing::OpenLabSheet(*form);
        QVERIFY(lab != nullptr);
        const auto toldAboutTheCopy = [&] {
            int told = 0;
            for (const auto& box : boxes->Boxes())
                if (QString::fromStdString(box.text).startsWith("The recovery copy of this sheet cannot be written: "))
                    ++told;
            return told;
        };
        const auto copyHolds = [&](const char* text) {
            const QStringList files = SheetFiles();
            const QString folder = QString::fromStdString(quorelix::LabRecoveryFolder());
            return files.size() == 1 && quorelix::testing::FileBytes(folder + "/" + files[0]).contains(text);
        };
        quorelix::testing::PasteIntoLab(lab, quorelix::testing::kLabBlock);
        QTRY_VERIFY_WITH_TIMEOUT(copyHolds("full valve"), 3000);

        small.Fill();
        quorelix::testing::PasteIntoLab(lab, "100\t20\t50\t12\tfirst on a full disk\n");
        QTRY_COMPARE_WITH_TIMEOUT(toldAboutTheCopy(), 1, 3000);
        QVERIFY(QString::fromStdString(boxes->Boxes().back().text).contains("No space left on device"));
        QVERIFY(lab->statusBar()->currentMessage().contains("No space left on device"));
        QVERIFY(lab->isWindowModified());
        QVERIFY(copyHolds("full valve") && !copyHolds("first on a full disk"));

        quorelix::testing::PasteIntoLab(lab, "105\t20\t50\t12\n");
        QTest::qWait(1500);  // the next copy's time has come and gone
        QCOMPARE(toldAboutTheCopy(), 1);

        QVERIFY(QFile::remove(state.filePath("filler")));
        quorelix::testing::PasteIntoLab(lab, "110\t20\t50\t12\tspace again\n");
        QTRY_VERIFY_WITH_TIMEOUT(copyHolds("space again"), 3000);
        small.Fill();
        quorelix::testing::PasteIntoLab(lab, "120\t20\t50\t12\n");
        QTRY_COMPARE_WITH_TIMEOUT(toldAboutTheCopy(), 2, 3000);
        QVERIFY(copyHolds("space again"));
        lab->CloseDiscarding();
    }
};

QTEST_MAIN(LabRecoveryTest)
#include "lab_recovery_test.moc"

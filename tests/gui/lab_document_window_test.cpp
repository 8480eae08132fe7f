// The lab sheet as a document: saved and opened again to the last digit
// under both separators and whatever the main window holds; files that
// cannot be read; saving where it cannot be written; the question on closing
// a sheet or the program over unsaved changes, and each of its answers.

#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "core/lab/lab_document_file.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui_test_support.h"
#include "lab_sheet_fixture.h"
#include "support/box_recorder.h"
#include "support/locale_guard.h"
#include "support/small_disk.h"

using quorelix::BoxAnswer;
using quorelix::LabTableModel;
using quorelix::LabWindow;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::FileAnswers;
using quorelix::testing::kLabBlock;
using quorelix::testing::LabSummaryText;
using quorelix::testing::PasteIntoLab;
using quorelix::testing::QuestionRecorder;
using quorelix::testing::Retype;

Q_DECLARE_METATYPE(quorelix::BoxAnswer)

using quorelix::testing::FileBytes;

namespace {

// Every cell of the table, computed ones included.
QString AllCells(LabWindow* lab)
{
    const LabTableModel* model = lab->Model();
    QString cells;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            cells += model->data(model->index(row, column), Qt::DisplayRole).toString() + '|';
        cells += '\n';
    }
    return cells;
}

}  // namespace

class LabDocumentWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    std::unique_ptr<TForm1> form;
    LabWindow* lab = nullptr;
    QTemporaryDir folder;

    void OpenSheet()
    {
        form = quorelix::testing::NewMainWindow();
        QVERIFY(form != nullptr);
        lab = quorelix::testing::OpenLabSheet(*form);
        QVERIFY(lab != nullptr);
    }

    void Trigger(LabWindow* window, const char* action)
    {
        auto* item = window->findChild<QAction*>(action);
        QVERIFY2(item != nullptr, action);
        item->trigger();
    }

private slots:
    void init()
    {
        boxes = std::make_unique<BoxRecorder>();
        OpenSheet();
    }

    void cleanup()
    {
        for (LabWindow* window : quorelix::testing::OpenLabWindows()) window->CloseDiscarding();
        form.reset();
        lab = nullptr;
        boxes.reset();
    }

    // Saved under one separator and opened under the other, in a main
    // window with another meter and pressure unit: the same cells, the same
    // summary to the last digit, the sheet's own meter and units.
    void savedSheetOpensWithTheSameNumbers_data()
    {
        QTest::addColumn<QString>("saveLocale");
        QTest::addColumn<QString>("openLocale");
        QTest::newRow("point, opened under comma") << "C.UTF-8" << quorelix::testing::kCommaLocale;
        QTest::newRow("comma, opened under point") << quorelix::testing::kCommaLocale << "C.UTF-8";
    }

    void savedSheetOpensWithTheSameNumbers()
    {
        QFETCH(QString, saveLocale);
        QFETCH(QString, openLocale);
        cleanup();
        boxes = std::make_unique<BoxRecorder>();
        const QString path = folder.filePath("sheet-" + QString::number(qHash(saveLocale)) + ".qlab");
        QString cells, summary;
        quorelix::LabDocument saved;
        {
            quorelix::testing::LocaleGuard guard(saveLocale.toLatin1().constData());
            QVERIFY(guard.Active());
            OpenSheet();
            const char separator = lab->Meter().separator;
            quorelix::testing::Pick(lab->findChild<QComboBox*>("labP1Unit"), "mmHg");
            Retype(lab->findChild<QLineEdit*>("nuField"), QString("1%1004e-6").arg(separator));
            PasteIntoLab(lab, QString(kLabBlock).replace('.', separator));
            Retype(lab->findChild<QLineEdit*>("titleField"), "Tuesday's run");
            cells = AllCells(lab);
            summary = LabSummaryText(lab);
            saved = lab->Document().Content();
            FileAnswers answers({path});
            QTest::keyClick(lab, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(answers.Requests().size(), size_t(1));
            QVERIFY(!lab->isWindowModified());
            QVERIFY(lab->windowTitle().startsWith(QFileInfo(path).fileName()));
            cleanup();
        }
        boxes = std::make_unique<BoxRecorder>();
        quorelix::testing::LocaleGuard guard(openLocale.toLatin1().constData());
        QVERIFY(guard.Active());
        OpenSheet();
        Retype(form->ed_D1, "30");
        quorelix::testing::Pick(form->cb_P1, "kPa");
        {
            FileAnswers answers({path});
            QTest::keyClick(lab, Qt::Key_O, Qt::ControlModifier);
        }
        QVERIFY(boxes->Boxes().empty());
        QVERIFY(lab->Document().Content() == saved);
        QCOMPARE(AllCells(lab), cells);
        QCOMPARE(LabSummaryText(lab), summary);
        QCOMPARE(lab->Model()->headerData(LabTableModel::kP1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("P1\n(mmHg)"));
        QVERIFY(!lab->isWindowModified());
        // The file is in Open Recent.
        auto* recent = lab->findChild<QMenu*>("recentMenu");
        QVERIFY(!recent->actions().isEmpty());
        QCOMPARE(recent->actions().front()->toolTip(), QFileInfo(path).absoluteFilePath());
    }

    // A damaged file, a newer version, an unknown unit: one box naming the
    // file and the problem, and the open sheet as it was.
    void unreadableFilesLeaveTheSheetAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("damaged") << QByteArray("{\"format\": \"quorelix-lab-sheet\", \"version\": 1, \"rows\": [")
                                 << "line 1";
        QTest::newRow("newer version") << QByteArray("{\"format\": \"quorelix-lab-sheet\", \"version\": 9}\n")
                                       << "newer";
        QByteArray unknownUnit = QByteArray::fromStdString(quorelix::WriteLabDocument({}));
        unknownUnit.replace("\"mmH2O\"", "\"cmHg\"");
        QTest::newRow("unknown unit") << unknownUnit << "cmHg";
    }

    void unreadableFilesLeaveTheSheetAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        PasteIntoLab(lab, kLabBlock);
        const QString cells = AllCells(lab);
        const QString path = folder.filePath("broken.qlab");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        {
            FileAnswers answers({path});
            Trigger(lab, "actionOpen");
        }
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        const QString text = QString::fromStdString(boxes->Boxes()[0].text);
        QVERIFY2(text.contains(path) && text.contains(problem), qPrintable(text));
        QCOMPARE(quorelix::testing::OpenLabWindows().size(), 1);
        QCOMPARE(AllCells(lab), cells);
    }

    // An old CSV sheet imports with the sheet's unit (the status line says
    // so); one whose header names its unit sets the sheet's; Export CSV
    // names the units in its header and imports back to the same cells.
    void csvSheetsImportAndExport()
    {
        const QString old = folder.filePath("old.csv");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("P1,P2,volume_L,time_s,note\n400,50,100,12.9,full valve\n300,40,100,15.0,\n");
        file.close();
        {
            FileAnswers answers({old});
            Trigger(lab, "actionImportCsv");
        }
        QCOMPARE(lab->Model()->rowCount(), 2);
        QVERIFY2(lab->statusBar()->currentMessage().contains("mmH2O"), qPrintable(lab->statusBar()->currentMessage()));
        const QString cells = AllCells(lab);

        quorelix::testing::Pick(lab->findChild<QComboBox*>("labP2Unit"), "Pa");
        const QString exported = folder.filePath("exported.csv");
        {
            FileAnswers answers({exported});
            Trigger(lab, "actionExportCsv");
        }
        QVERIFY2(FileBytes(exported).startsWith("P1 (mmH2O),P2 (Pa),"), FileBytes(exported).constData());
        const QString withUnits = AllCells(lab);
        quorelix::testing::Pick(lab->findChild<QComboBox*>("labP2Unit"), "mmH2O");
        QCOMPARE(AllCells(lab), cells);
        {
            FileAnswers answers({exported});
            Trigger(lab, "actionImportCsv");
        }
        QCOMPARE(lab->Meter().unitP2, 5);  // Pa, from the header
        QCOMPARE(AllCells(lab), withUnits);
        QVERIFY(boxes->Boxes().empty());
    }

    // Saving where nothing can be written: the old file byte for byte as it
    // was, one box naming the file and the system's reason, the sheet still
    // marked as changed, no temporary file left. A small change on a full
    // disk is the case a buffered writer reports as saved over an empty file.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("command");
        QTest::newRow("full disk, one note edited, Save") << "full"
                                                          << "note"
                                                          << "save";
        QTest::newRow("full disk, 400 rows added, Save") << "full"
                                                         << "rows"
                                                         << "save";
        QTest::newRow("full disk, one note edited, Export CSV") << "full"
                                                                << "note"
                                                                << "csv";
        QTest::newRow("read-only folder, Save") << "read-only"
                                                << "rows"
                                                << "save";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, place);
        QFETCH(QString, change);
        QFETCH(QString, command);
        const QString disk = folder.filePath("disk-" + place + "-" + change + "-" + command);
        QVERIFY(QDir().mkpath(disk));
        quorelix::testing::SmallDisk small(QFile::encodeName(disk).toStdString());
        const QString name = command == "save" ? "sheet.qlab" : "sheet.csv";
        const QString path = disk + "/" + name;
        const auto write = [&] {
            FileAnswers answers({path});
            Trigger(lab, command == "save" ? "actionSaveAs" : "actionExportCsv");
        };
        PasteIntoLab(lab, kLabBlock);
        write();
        QVERIFY(boxes->Boxes().empty());
        const QByteArray old = FileBytes(path);
        QVERIFY(old.contains("full valve"));
        if (change == "note") {
            QVERIFY(lab->Model()->setData(lab->Model()->index(1, LabTableModel::kNote), QString("checked twice"),
                                          Qt::EditRole));
        } else {
            // Enough new rows that the file no longer fits what is left.
            QString many;
            for (int i = 0; i < 400; ++i) many += "350\t45\t100\t14.1\t\tone more reading of many\n";
            PasteIntoLab(lab, many);
        }

        std::optional<quorelix::testing::FileSizeLimit> limit;
        if (place == "full") {
            if (small.Mounted()) {
                small.Fill();
            } else {
                limit.emplace(static_cast<rlim_t>(old.size()));
                QVERIFY(limit->Active());
            }
        } else if (small.Mounted()) {
            QVERIFY(small.MakeReadOnly());
        } else {
            QVERIFY(QFile::setPermissions(disk, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (command == "save")
            QTest::keyClick(lab, Qt::Key_S, Qt::ControlModifier);
        else
            write();
        limit.reset();
        QFile::setPermissions(disk, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(FileBytes(path), old);
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        const QString text = QString::fromStdString(boxes->Boxes()[0].text);
        QVERIFY2(text.contains(path), qPrintable(text));
        const QString reason = !small.Mounted()  ? QString()
                               : place == "full" ? QString("No space left on device")
                                                 : QString("Read-only file system");
        QVERIFY2(reason.isEmpty() ? text.contains(": ") : text.endsWith(": " + reason), qPrintable(text));
        QVERIFY(lab->isWindowModified());
        QVERIFY(!lab->statusBar()->currentMessage().startsWith("Saved"));
        QStringList leftovers = QDir(disk).entryList(QDir::Files | QDir::Hidden);
        leftovers.removeAll("filler");
        QCOMPARE(leftovers, QStringList{name});  // no temporary file left behind
    }

    // Exports propose the sheet's own name in its folder; a sheet never
    // saved proposes the usual names.
    void exportsProposeTheSheetsName()
    {
        PasteIntoLab(lab, kLabBlock);
        const auto proposed = [&](const char* action) {
            FileAnswers answers;  // cancelled: only the proposal is looked at
            Trigger(lab, action);
            return answers.Requests().empty() ? QString() : answers.Requests()[0].suggestedName;
        };
        QCOMPARE(proposed("actionExportCsv"), QString("lab-sheet.csv"));
        QCOMPARE(proposed("actionExportReport"), QString("lab-report.pdf"));
        const QString path = folder.filePath("bench3.qlab");
        {
            FileAnswers answers({path});
            Trigger(lab, "actionSaveAs");
        }
        QCOMPARE(proposed("actionExportCsv"), folder.filePath("bench3.csv"));
        QCOMPARE(proposed("actionExportReport"), folder.filePath("bench3-report.pdf"));
    }

    // Closing a changed sheet asks; each answer does what it says.
    void closingAChangedSheetAsks_data()
    {
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("save") << BoxAnswer::Save;
        QTest::newRow("discard") << BoxAnswer::Discard;
        QTest::newRow("cancel") << BoxAnswer::Cancel;
    }

    void closingAChangedSheetAsks()
    {
        QFETCH(BoxAnswer, answer);
        PasteIntoLab(lab, kLabBlock);
        const QString path = folder.filePath("closing.qlab");
        QFile::remove(path);
        QuestionRecorder questions({answer});
        FileAnswers files({path});
        QTest::keyClick(lab, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(questions.Questions().size(), size_t(1));
        QVERIFY(questions.Questions()[0].text.find("Untitled") != std::string::npos);
        const bool open = quorelix::testing::OpenLabWindows().contains(lab);
        QCOMPARE(open, answer == BoxAnswer::Cancel);
        QCOMPARE(QFile::exists(path), answer == BoxAnswer::Save);
        if (answer == BoxAnswer::Save) QVERIFY(FileBytes(path).contains("full valve"));
        if (open) QCOMPARE(lab->Model()->rowCount(), 3);
        QVERIFY(form->isVisible());  // a sheet's close leaves the program running
    }

    // Closing the program (the main window's close box, Ctrl+Q) over an
    // unsaved sheet asks too; Cancel keeps everything open.
    void quittingOverAnUnsavedSheetAsks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::newRow("close box, cancel") << "close" << BoxAnswer::Cancel;
        QTest::newRow("close box, discard") << "close" << BoxAnswer::Discard;
        QTest::newRow("Ctrl+Q in the main window, cancel") << "main ctrl+q" << BoxAnswer::Cancel;
        QTest::newRow("Ctrl+Q in the sheet, save") << "sheet ctrl+q" << BoxAnswer::Save;
    }

    void quittingOverAnUnsavedSheetAsks()
    {
        QFETCH(QString, how);
        QFETCH(BoxAnswer, answer);
        PasteIntoLab(lab, kLabBlock);
        const QString path = folder.filePath("quitting.qlab");
        QFile::remove(path);
        QuestionRecorder questions({answer});
        FileAnswers files({path});
        if (how == "close")
            form->close();
        else if (how == "main ctrl+q")
            QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        else
            QTest::keyClick(lab, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(questions.Questions().size(), size_t(1));
        const bool stays = answer == BoxAnswer::Cancel;
        QCOMPARE(form->isVisible(), stays);
        QCOMPARE(quorelix::testing::OpenLabWindows().contains(lab), stays);
        QCOMPARE(QFile::exists(path), answer == BoxAnswer::Save);
        if (stays) QCOMPARE(lab->Model()->rowCount(), 3);
    }

    // Without unsaved sheets nothing is asked, as before the sheets existed.
    void quittingWithNothingUnsavedAsksNothing()
    {
        QuestionRecorder questions;
        form->close();
        QVERIFY(questions.Questions().empty());
        QVERIFY(!form->isVisible());
    }
};

QTEST_MAIN(LabDocumentWindowTest)
#include "lab_document_window_test.moc"

// The lab sheet on real widgets: pasted blocks (by position and by column
// name), an edited cell, a bad cell, the sheet's own meter that the main
// window no longer changes, undo and redo of each kind of edit, the mean C
// for the main window, the layout on a small screen and the exports.
#include "gui/lab_window/lab_window.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "core/flow/flowing_mass.h"
#include "core/lab/lab_sheet_result.h"
#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_sheet_document.h"
#include "gui_test_support.h"
#include "lab_sheet_fixture.h"
#include "support/box_recorder.h"
#include "support/lab_result_text.h"
#include "support/locale_guard.h"

using quorelix::LabTableModel;
using quorelix::LabWindow;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::ClickLabButton;
using quorelix::testing::FileAnswers;
using quorelix::testing::kLabBlock;
using quorelix::testing::LabSummaryText;
using quorelix::testing::LabTable;
using quorelix::testing::MeasuredPoints;
using quorelix::testing::PasteIntoLab;
using quorelix::testing::Retype;

// Tests the lab sheet as a user works it: keys, clicks, the clipboard and file dialogs go in, and
// cells, summary, plots, undo history and exported files are read back. `init` records message
// boxes and opens a main window with its sheet, and `cleanup` closes both, so tests share no
// readings. Most tests paste the shared block first, take the cells or the summary as text, make
// one edit and compare. Tests that need a different start call `cleanup` themselves and open the
// sheet again.
class LabWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BoxRecorder> boxes;
    // Owns the main window. The sheet, its table and its model are reached through plain pointers
    // that `OpenSheet` sets again for each new sheet.
    std::unique_ptr<TForm1> form;
    LabWindow* lab = nullptr;
    QTableView* table = nullptr;
    LabTableModel* model = nullptr;
    // Shared by all the tests of a run, so the files written here need different names.
    QTemporaryDir folder;

    // Kept apart from `init` so that a test can open a second sheet under other conditions, such
    // as another locale. A failed check leaves this method early and marks the running test as
    // failed.
    void OpenSheet()
    {
        form = quorelix::testing::NewMainWindow();
        QVERIFY(form != nullptr);
        lab = quorelix::testing::OpenLabSheet(*form);
        QVERIFY(lab != nullptr);
        table = LabTable(lab);
        model = lab->Model();
    }

    QString Cell(int row, int column) const
    {
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }

    // Every typed cell, row by row, "|"-joined: what undo and redo must restore.
    QString TypedCells() const
    {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            // The typed columns come first in the model, so counting up to `kInputColumns` leaves
            // out the computed ones.
            for (int column = 0; column < LabTableModel::kInputColumns; ++column) cells << Cell(row, column);
            rows << cells.join('|');
        }
        return rows.join('\n');
    }

    // The key goes to the sheet's window, not to the table, so undo has to work for the sheet as a
    // whole.
    void Undo() { QTest::keyClick(lab, Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { QTest::keyClick(lab, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

private slots:
    void init()
    {
        // Made before the windows, so that a box raised while they open is recorded too.
        boxes = std::make_unique<BoxRecorder>();
        OpenSheet();
    }

    void cleanup()
    {
        // Nothing here is to be kept: the sheets are closed without a question.
        for (LabWindow* window : quorelix::testing::OpenLabWindows()) window->CloseDiscarding();
        // The main window goes after its sheets and before the recorder.
        form.reset();
        lab = nullptr;
        boxes.reset();
    }

    // Follows one set of readings from the clipboard to the cells, summary and both plots, then
    // changes a single cell and expects the same path to run again.
    void pastedBlockAndEditedCellReachSummaryAndPlots()
    {
        PasteIntoLab(lab, kLabBlock);
        QCOMPARE(model->rowCount(), 3);
        // The first line of the block has two tabs after 12.9. The empty field between them is the
        // flow rate, so the text lands in Note.
        QCOMPARE(Cell(0, LabTableModel::kNote), QString("full valve"));
        QVERIFY2(LabSummaryText(lab).startsWith("N 3\nC̄ 0.9"), qPrintable(LabSummaryText(lab)));
        QCOMPARE(MeasuredPoints(lab, "flowPlot")->count(), 3);
        QCOMPARE(MeasuredPoints(lab, "coefficientPlot")->count(), 3);
        const QString before = LabSummaryText(lab);

        // The second row's time typed again in place: 100 L in 10 s.
        const QPoint cell = table->visualRect(model->index(1, LabTableModel::kTime)).center();
        // Positions are in the viewport's coordinates, as `visualRect` gives them. The click picks
        // the cell, the double click opens its editor.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        // The editor is a child of the viewport and exists only while a cell is being edited.
        auto* editor = table->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        // Selected first, so the typed 10 replaces 15.0 instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, "10");
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits once the key event is done.
        QTRY_COMPARE(model->Rows()[1].time_s, std::string("10"));
        QVERIFY(LabSummaryText(lab) != before);
        // 100 L are 0.1 m³, and 0.1 m³ in 10 s is 0.01 m³/s. Index 1 is the second row, as all
        // three rows have a point.
        QCOMPARE(MeasuredPoints(lab, "flowPlot")->at(1).y(), 0.01);  // the row's point, in the plot at once
        QVERIFY(boxes->Boxes().empty());
        QVERIFY(lab->isWindowModified());
    }

    // One unreadable reading must cost its own row and nothing else: the cell carries the message,
    // and the other two rows still count.
    void badCellIsMarkedAndItsRowLeftOut()
    {
        PasteIntoLab(lab, "400\t50\t100\t12.9\n3x0\t40\t100\t14.6\n200\t30\t100\t17.9\n");
        const QModelIndex bad = model->index(1, LabTableModel::kP1);
        QCOMPARE(model->data(bad, Qt::ToolTipRole).toString(), QString("'3x0' is not a valid floating point value."));
        // The marking is checked by its red part alone, so the other parts of the colour are free
        // to change.
        QVERIFY(model->data(bad, Qt::BackgroundRole).value<QBrush>().color().red() == 255);
        QVERIFY(!model->data(model->index(0, LabTableModel::kP1), Qt::ToolTipRole).isValid());
        // N counts the rows used, not the rows present: three pasted, one left out.
        QVERIFY2(LabSummaryText(lab).startsWith("N 2\n"), qPrintable(LabSummaryText(lab)));
        QCOMPARE(MeasuredPoints(lab, "flowPlot")->count(), 2);
        QVERIFY(boxes->Boxes().empty());  // marked in its cell, never a box
    }

    // Once made, the sheet keeps its meter: the main window's D1 and P1
    // unit change nothing in it until Take from Main Window is asked for.
    void mainWindowEditsLeaveTheSheetAlone()
    {
        PasteIntoLab(lab, kLabBlock);
        const QString summary = LabSummaryText(lab);
        const std::vector<quorelix::LabRowResult> rows = lab->Result().rows;
        QString cells;
        // Takes every column, computed ones included, because a changed meter would show there and
        // not in the typed cells.
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) cells += Cell(row, column) + '|';

        Retype(form->ed_D1, "120");
        quorelix::testing::Pick(form->cb_P1, "Pa");
        // Runs the event loop for a moment, so an update that arrives late would still be caught
        // by the comparisons below.
        QTest::qWait(50);
        QCOMPARE(LabSummaryText(lab), summary);
        QString after;
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) after += Cell(row, column) + '|';
        QCOMPARE(after, cells);
        // The header names the unit the readings are taken in, so it shows at once whether the
        // sheet followed the other window.
        QCOMPARE(model->headerData(LabTableModel::kP1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("P1\n(mmH2O)"));
        QCOMPARE(lab->findChild<QLineEdit*>("labD1")->text(), QString("100"));

        // On request the sheet takes the main window's meter again, as one step.
        QTest::mouseClick(lab->findChild<QPushButton*>("takeFromMainWindow"), Qt::LeftButton);
        QCOMPARE(lab->findChild<QLineEdit*>("labD1")->text(), QString("120"));
        QCOMPARE(model->headerData(LabTableModel::kP1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("P1\n(Pa)"));
        QVERIFY(LabSummaryText(lab) != summary);
        // Diameter and unit came over together, so a single undo must bring the old summary back.
        Undo();
        QCOMPARE(LabSummaryText(lab), summary);
    }

    // The sheet's own fields follow the main window's rules: a unit picked,
    // a diameter typed, the fluid switched (liquid Gamma back to 1000).
    void sheetMeterFieldsRecompute()
    {
        PasteIntoLab(lab, kLabBlock);
        // Copied as a number before the edit, because the result is computed anew when D2 changes.
        const double before = *lab->Result().rows[0].Qtheory;
        Retype(lab->findChild<QLineEdit*>("labD2"), "50");
        QCOMPARE(lab->Meter().D2, std::string("50"));
        // From 60 to 50 mm the throat area falls to (50/60)², about 0.69 of what it was, so the
        // same pressures must give less flow.
        QVERIFY(*lab->Result().rows[0].Qtheory < before);
        quorelix::testing::Pick(lab->findChild<QComboBox*>("labP1Unit"), "kPa");
        QCOMPARE(model->headerData(LabTableModel::kP1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("P1\n(kPa)"));
        quorelix::testing::Pick(lab->findChild<QComboBox*>("fluidKind"), "Gas");
        // For a gas, Gamma is worked out and not typed, so its field is closed while the
        // temperature field opens.
        QVERIFY(!lab->findChild<QLineEdit*>("labGamma")->isEnabled());
        QVERIFY(lab->findChild<QLineEdit*>("labT")->isEnabled());
        QVERIFY(lab->Meter().Gamma != "1000");  // the gas's density estimate
        quorelix::testing::Pick(lab->findChild<QComboBox*>("fluidKind"), "Liquid");
        QCOMPARE(lab->Meter().Gamma, std::string("1000"));
        // Typing into one field is one step of the history.
        const int steps = lab->Document().UndoStack()->count();
        // The new text has several characters but must add only one step. Nothing has been undone
        // here, so the stack's count is the number of steps made.
        Retype(lab->findChild<QLineEdit*>("labD1"), "101");
        QCOMPARE(lab->Document().UndoStack()->count(), steps + 1);
    }

    // A gas sheet shows each row's mass flow and inlet velocity at the flowing
    // densities (C = 1, as every computed column), with the reason for a
    // second mass flow in their headers' tooltips; a liquid sheet hides them.
    void gasSheetShowsTheFlowingMassOfEachRow()
    {
        PasteIntoLab(lab, kLabBlock);
        // The sheet starts as a liquid, so both gas columns must be hidden even with readings
        // present.
        for (int column : {LabTableModel::kMassFlow, LabTableModel::kInletVelocity})
            QVERIFY(table->isColumnHidden(column));
        quorelix::testing::Pick(lab->findChild<QComboBox*>("fluidKind"), "Gas");
        for (int column : {LabTableModel::kMassFlow, LabTableModel::kInletVelocity}) {
            QVERIFY(!table->isColumnHidden(column));
            // The header has to carry the shared sentence itself, so that a change of wording
            // reaches tooltip and test together.
            QVERIFY(model->headerData(column, Qt::Horizontal, Qt::ToolTipRole)
                        .toString()
                        .contains(QString::fromUtf8(quorelix::kTwoMassFlowsSentence)));
        }
        const auto& rows = lab->Result().rows;
        // The size is checked before the loop indexes the rows; a failed comparison ends the test
        // here.
        QCOMPARE(int(rows.size()), 3);
        for (int row = 0; row < 3; ++row) {
            const auto& r = rows[size_t(row)];
            // Must hold before the value is read on the next line, since the field is empty for a
            // liquid.
            QVERIFY(r.flowingMass.has_value());
            QVERIFY(r.flowingMass->massFlow > 0 && r.flowingMass->inletVelocity > 0);
            QCOMPARE(Cell(row, LabTableModel::kMassFlow),
                     QString::fromStdString(quorelix::LabNumberText(r.flowingMass->massFlow, '.')));
            QCOMPARE(Cell(row, LabTableModel::kInletVelocity),
                     QString::fromStdString(quorelix::LabNumberText(r.flowingMass->inletVelocity, '.')));
        }
        quorelix::testing::KeepForLooking(lab, "lab-window-gas");
        quorelix::testing::Pick(lab->findChild<QComboBox*>("fluidKind"), "Liquid");
        // Going back to liquid must clear the value itself, not just hide its column.
        QVERIFY(!lab->Result().rows[0].flowingMass.has_value());
        QCOMPARE(Cell(0, LabTableModel::kMassFlow), QString());
        QVERIFY(table->isColumnHidden(LabTableModel::kMassFlow));
    }

    void pastedBlockWithNamedColumnsIsMappedByName()
    {
        // A five-column block with a header: the notes go to Note, not to Q.
        PasteIntoLab(lab, "P1\tP2\tvolume\ttime\tnote\n400\t50\t100\t12.9\tfirst\n300\t40\t100\t15.0\tsecond\n");
        // Three lines give two rows: the header is used for the mapping and does not become a
        // reading.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(Cell(0, LabTableModel::kNote), QString("first"));
        // By position the fifth field would be the flow rate. As the header does not name that
        // column, it stays empty.
        QCOMPARE(Cell(1, LabTableModel::kFlowRate), QString());
        // The zero after the point is kept: a typed cell holds its text, not a number formatted
        // again.
        QCOMPARE(Cell(1, LabTableModel::kTime), QString("15.0"));
        QVERIFY2(LabSummaryText(lab).startsWith("N 2\n"), qPrintable(LabSummaryText(lab)));
        QVERIFY(boxes->Boxes().empty());
    }

    void blockWiderThanItsColumnsIsRefused()
    {
        PasteIntoLab(lab, kLabBlock);
        const QString cells = TypedCells();
        // From the time column on the sheet has three typed columns; the block has four.
        table->setCurrentIndex(model->index(0, LabTableModel::kTime));
        PasteIntoLab(lab, "1\t2\t3\t4\n");
        // Exactly one box for the refused paste, however many cells the block has.
        QCOMPARE(boxes->Boxes().size(), size_t(1));
        QVERIFY2(boxes->Boxes()[0].text.find("Nothing was pasted.") != std::string::npos,
                 boxes->Boxes()[0].text.c_str());
        // The paste is all or nothing: the three fields that would have fitted are not written
        // either.
        QCOMPARE(TypedCells(), cells);
    }

    void copiedCellsAreTabSeparatedAndPasteBack()
    {
        PasteIntoLab(lab, kLabBlock);
        table->setFocus();
        // Two rows by four columns, from P1 to the time.
        table->selectionModel()->select(
            QItemSelection(model->index(0, LabTableModel::kP1), model->index(1, LabTableModel::kTime)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // Fields are separated by tabs and each row ends with a line break, the last one included.
        // This is the form the sheet itself accepts.
        QCOMPARE(QApplication::clipboard()->text(), QString("400\t50\t100\t12.9\n300\t40\t100\t15.0\n"));
        // Pasted under the sheet: two rows more, the same cells.
        table->setCurrentIndex(model->index(2, LabTableModel::kC));
        // Sent directly, because `PasteIntoLab` would first replace the copied text on the
        // clipboard. The current cell is in a computed column, which takes no typed values.
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(Cell(4, LabTableModel::kTime), QString("15.0"));
    }

    // Each kind of edit undone and redone with the keyboard: the typed cells
    // exactly as before and after it.
    void undoAndRedoEachKindOfEdit_data()
    {
        // The column carries a short key that picks the branch in the test below; the row names
        // appear only in the test's output.
        QTest::addColumn<QString>("edit");
        QTest::newRow("paste") << "paste";
        QTest::newRow("typing") << "typing";
        QTest::newRow("add row") << "add row";
        QTest::newRow("delete rows") << "delete rows";
        QTest::newRow("delete key clears cells") << "clear";
        QTest::newRow("cut") << "cut";
        QTest::newRow("import") << "import";
    }

    // Takes cells and summary before and after the edit, then expects one undo to give the first
    // pair and one redo the second. An edit that took two steps of the history would fail here.
    void undoAndRedoEachKindOfEdit()
    {
        QFETCH(QString, edit);
        PasteIntoLab(lab, kLabBlock);
        const QString before = TypedCells();
        const QString summaryBefore = LabSummaryText(lab);
        if (edit == "paste") {
            // Starts in the second row and covers two of its cells, so typed values are
            // overwritten and no row is added.
            table->setCurrentIndex(model->index(1, LabTableModel::kP1));
            PasteIntoLab(lab, "999\t1\n");
        } else if (edit == "typing") {
            table->setCurrentIndex(model->index(2, LabTableModel::kNote));
            QTest::keyClicks(table, "x");  // starts the editor
            auto* editor = table->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            // The x that opened the editor is already its first character, so adding yz gives the
            // xyz expected below.
            QTest::keyClicks(editor, "yz");
            QTest::keyClick(editor, Qt::Key_Return);
            // The value is committed after the key event has ended. Waiting here keeps the
            // snapshot below from being taken too early.
            QTRY_COMPARE(Cell(2, LabTableModel::kNote), QString("xyz"));
        } else if (edit == "add row") {
            ClickLabButton(lab, "addRow");
            // Sent to whichever widget has the focus after the click, so that a cell editor is not
            // left open to take the undo key.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (edit == "delete rows") {
            table->selectRow(1);
            ClickLabButton(lab, "deleteRows");
            QCOMPARE(model->rowCount(), 2);
        } else if (edit == "clear" || edit == "cut") {
            // Clearing and cutting share this branch because both must empty the selected cells.
            // They differ only in the key.
            table->setFocus();
            table->selectionModel()->select(
                QItemSelection(model->index(0, LabTableModel::kP2), model->index(2, LabTableModel::kVolume)),
                QItemSelectionModel::ClearAndSelect);
            if (edit == "clear")
                QTest::keyClick(table, Qt::Key_Delete);
            else
                QTest::keyClick(table, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(Cell(1, LabTableModel::kVolume), QString());
        } else if (edit == "import") {
            const QString path = folder.filePath("import.csv");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Gives the flow rate directly instead of volume and time, so the import also has to
            // map its columns by name.
            file.write("P1,P2,Q_m3_s\n500,60,0.0123\n");
            // Closed before the import, so that the whole text is in the file when the sheet reads
            // it.
            file.close();
            FileAnswers answers({path});
            lab->findChild<QAction*>("actionImportCsv")->trigger();
            // An import replaces the readings: the three pasted rows give way to the one in the
            // file.
            QCOMPARE(model->rowCount(), 1);
        }
        const QString after = TypedCells();
        // Without this an edit that did nothing would pass, since undo and redo would then have
        // nothing to change. An added empty row counts, as it adds a line of separators to the
        // text.
        QVERIFY(after != before);
        const QString summaryAfter = LabSummaryText(lab);
        Undo();
        QCOMPARE(TypedCells(), before);
        QCOMPARE(LabSummaryText(lab), summaryBefore);
        Redo();
        QCOMPARE(TypedCells(), after);
        QCOMPARE(LabSummaryText(lab), summaryAfter);
        QVERIFY(boxes->Boxes().empty());
    }

    // What each kind of edit tells the table's views (and through them an
    // assistive technology): the rows it changed, removed or added, never the
    // whole table; and the result is the whole sheet's, computed afresh.
    void editsTellTheViewsOfTheirRowsOnly_data()
    {
        QTest::addColumn<QString>("edit");
        // Each entry is a kind of signal with its first and last row, counted from 0, in the order
        // in which they must arrive.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("typing a cell") << "typing" << QStringList{"changed 2-2"};
        QTest::newRow("paste over two rows") << "paste" << QStringList{"changed 1-2"};
        // The block has two lines and starts on the last row, 5. Its second line needs a new row
        // 6, which is inserted before row 5 is reported as changed.
        QTest::newRow("paste past the end") << "paste at end" << QStringList{"inserted 6-6", "changed 5-5"};
        // Row 3 goes before row 1, so that removing one does not shift the number of the other.
        // Undo runs the other way: with row 1 back in place, 3 is again the right position.
        QTest::newRow("delete two rows") << "delete" << QStringList{"removed 3-3", "removed 1-1"};
        QTest::newRow("undo of the delete") << "undo delete" << QStringList{"inserted 1-1", "inserted 3-3"};
        QTest::newRow("add row") << "add row" << QStringList{"inserted 6-6"};
        // Notes belong to the sheet and not to a reading, so no row may be reported.
        QTest::newRow("notes") << "notes" << QStringList{};
        // D2 enters the computed values of every row, so all six are reported as one range.
        QTest::newRow("meter changes every row") << "meter" << QStringList{"changed 0-5"};
    }

    void editsTellTheViewsOfTheirRowsOnly()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, expected);
        // The block ends with a line break, so two of them in a row are six complete lines.
        PasteIntoLab(lab, kLabBlock + kLabBlock);
        QCOMPARE(model->rowCount(), 6);
        // The rows are deleted before anything is connected, so only the signals of the undo are
        // heard.
        if (edit == "undo delete") {
            table->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
            // Added to the first selection, which makes two separate rows with one left between
            // them.
            table->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select);
            ClickLabButton(lab, "deleteRows");
        }
        QStringList heard;
        const auto hear = [&heard](const char* kind, int first, int last) {
            const QString line = QString("%1 %2-%3").arg(kind).arg(first).arg(last);
            // A signal repeated for the same rows is noted once. Typing a new D2 can report the
            // table after each key, and the test asks which rows are named, not how often.
            if (!heard.contains(line)) heard << line;
        };
        // Resets and layout changes are heard as well, although no case expects them. Either would
        // make a view read the whole table again, and here it fails the comparison.
        const QList<QMetaObject::Connection> connections = {
            connect(model, &QAbstractItemModel::dataChanged, this,
                    [&](const QModelIndex& from, const QModelIndex& to) {
                        QCOMPARE(from.column(), 0);
                        // A change must span the full width, because one typed value also changes
                        // the computed cells of its row.
                        QCOMPARE(to.column(), LabTableModel::kColumnCount - 1);
                        hear("changed", from.row(), to.row());
                    }),
            connect(model, &QAbstractItemModel::rowsInserted, this,
                    [&](const QModelIndex&, int first, int last) { hear("inserted", first, last); }),
            connect(model, &QAbstractItemModel::rowsRemoved, this,
                    [&](const QModelIndex&, int first, int last) { hear("removed", first, last); }),
            connect(model, &QAbstractItemModel::modelReset, this, [&] { hear("reset", 0, 0); }),
            connect(model, &QAbstractItemModel::layoutChanged, this, [&] { hear("layout", 0, 0); }),
        };
        if (edit == "typing") {
            table->setCurrentIndex(model->index(2, LabTableModel::kTime));
            // Typing on a selected cell opens its editor and replaces the old value, so the cell
            // ends as 9 and not as 18.6 with a digit added.
            QTest::keyClicks(table, "9");
            auto* editor = table->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor != nullptr);
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(Cell(2, LabTableModel::kTime), QString("9"));
        } else if (edit == "paste" || edit == "paste at end") {
            // Row 1 leaves room for both lines of the block; row 5 is the last and has room for
            // only one.
            table->setCurrentIndex(model->index(edit == "paste" ? 1 : 5, LabTableModel::kP1));
            PasteIntoLab(lab, "999\t1\n998\t2\n");
        } else if (edit == "delete") {
            table->selectionModel()->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect);
            table->selectionModel()->select(model->index(3, 0), QItemSelectionModel::Select);
            ClickLabButton(lab, "deleteRows");
        } else if (edit == "undo delete") {
            Undo();
        } else if (edit == "add row") {
            ClickLabButton(lab, "addRow");
            // Leaves a cell editor that may be open in the new row without entering a value, so no
            // changed row is reported.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (edit == "notes") {
            QTest::keyClicks(lab->findChild<QPlainTextEdit*>("notes"), "dry run");
        } else if (edit == "meter") {
            Retype(lab->findChild<QLineEdit*>("labD2"), "55");
        }
        // The handlers refer to local variables of this test, while the model lives on until
        // `cleanup`. They must be gone before the function returns.
        for (const QMetaObject::Connection& connection : connections) disconnect(connection);
        QCOMPARE(heard, expected);
        // Reporting only some rows must not leave others out of date, so the window's result is
        // compared with one computed from the whole document.
        QCOMPARE(quorelix::testing::LabResultText(lab->Result()),
                 quorelix::testing::LabResultText(quorelix::ComputeLabDocument(lab->Document().Content())));
    }

    // The keys spreadsheet users reach for work whatever the desktop's own
    // key bindings: Ctrl+Y redoes, Ctrl+Shift+S saves under a new name.
    void spreadsheetKeysWorkOnAnyDesktop()
    {
        PasteIntoLab(lab, kLabBlock);
        QCOMPARE(model->rowCount(), 3);
        Undo();
        // The paste was the only edit, so undoing it leaves a sheet without rows. This gives
        // Ctrl+Y something to bring back.
        QCOMPARE(model->rowCount(), 0);
        QTest::keyClick(lab, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 3);
        quorelix::testing::FileAnswers answers;  // cancelled
        QTest::keyClick(lab, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The file question was asked exactly once, which shows that the key reached the command
        // although no file is saved.
        QCOMPARE(answers.Requests().size(), size_t(1));
        QCOMPARE(answers.Requests()[0].title, QString("Save Lab Sheet"));
    }

    // The mean C reaches the main window's C field in that window's decimal
    // separator, whichever the sheet uses, and Calculate then reads it.
    void useMeanCWritesTheMainWindowsField_data()
    {
        // Locale and sheet separator vary independently, which gives four cases. The two mixed
        // ones show whose separator ends up in the field.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sheetSeparator");
        QTest::newRow("point window, point sheet") << "C.UTF-8"
                                                   << ".";
        QTest::newRow("comma window, comma sheet") << quorelix::testing::kCommaLocale << ",";
        QTest::newRow("comma window, point sheet") << quorelix::testing::kCommaLocale << ".";
        QTest::newRow("point window, comma sheet") << "C.UTF-8"
                                                   << ",";
    }

    void useMeanCWritesTheMainWindowsField()
    {
        QFETCH(QString, locale);
        QFETCH(QString, sheetSeparator);
        // The window reads the user's separator when it is made: make it again under the locale.
        cleanup();
        // `cleanup` has dropped the recorder too, so it is made again before the new windows.
        boxes = std::make_unique<BoxRecorder>();
        // Must come before `OpenSheet`, since the main window reads its separator when it is made.
        // It stays in force until the test returns.
        quorelix::testing::LocaleGuard guard(locale.toLatin1().constData());
        // Without this check a locale missing on the machine would show up later as a wrong
        // separator.
        QVERIFY2(guard.Active(), qPrintable(locale));
        OpenSheet();
        const char separator = form->DecimalSeparator();
        QCOMPARE(separator, locale == "C.UTF-8" ? '.' : ',');
        auto* sheetSeparatorBox = lab->findChild<QComboBox*>("decimalSeparator");
        QVERIFY(sheetSeparatorBox != nullptr);
        quorelix::testing::Pick(sheetSeparatorBox, sheetSeparator);
        QCOMPARE(lab->Meter().separator, sheetSeparator.at(0).toLatin1());
        // Replaced in a copy of the shared block, so that the readings suit the sheet: 12.9
        // becomes 12,9 for a comma sheet.
        PasteIntoLab(lab, QString(kLabBlock).replace('.', sheetSeparator));
        QVERIFY(lab->Result().summary.meanC.has_value());
        ClickLabButton(lab, "useMeanC");
        const QString expected =
            QString::fromStdString(quorelix::LabNumberText(*lab->Result().summary.meanC, separator));
        // The expected text uses the main window's separator, so in the mixed cases it differs
        // from the way the sheet writes the same number.
        QCOMPARE(form->ed_cd->text(), expected);
        // Eight characters are the 0, the separator and six digits, for a C between 0.1 and 1.
        QVERIFY(expected.startsWith(QString("0") + separator) && expected.size() == 8);  // six significant digits
        // The text has to be readable as a number in that window; a wrong separator would end in a
        // box.
        QTest::mouseClick(form->hesapla, Qt::LeftButton);
        // The message may be built even when the check passes, so the first box is read only if
        // there is one.
        QVERIFY2(boxes->Boxes().empty(), boxes->Boxes().empty() ? "" : boxes->Boxes()[0].text.c_str());
    }

    // At its first size on a 1366 × 768 screen every column is in view, its
    // header not cut, and the window fits the screen.
    void everyColumnReadableOnASmallScreen()
    {
        cleanup();
        boxes = std::make_unique<BoxRecorder>();
        OpenSheet();
        // The smaller of each pair counts: 1340 against 1346 and 720 against 728. That leaves 26
        // and 48 pixels of the screen for the window's frame.
        lab->resize(std::min(1340, 1366 - 20), std::min(720, 768 - 40));
        QTest::qWait(50);
        QVERIFY(lab->frameGeometry().width() <= 1366 && lab->frameGeometry().height() <= 768);
        PasteIntoLab(lab, kLabBlock);
        // Every column that can appear: u(C), the deviation and the Reynolds numbers too.
        Retype(lab->findChild<QLineEdit*>("uncertaintyP"), "1");
        // Together with the uncertainty above and the reference below, this brings up the columns
        // that are hidden until they have a value.
        Retype(lab->findChild<QLineEdit*>("nuField"), "1e-6");
        auto* reference = lab->findChild<QComboBox*>("referenceC");
        quorelix::testing::Pick(reference, reference->itemText(1));
        QTest::qWait(20);
        // The loop below skips hidden columns, so these must be shown first or they would go
        // unmeasured.
        for (int column : {LabTableModel::kUC, LabTableModel::kDeviation, LabTableModel::kReThroat})
            QVERIFY(!table->isColumnHidden(column));
        QHeaderView* header = table->horizontalHeader();
        const QFontMetrics metrics(header->font());
        // The viewport is the part left for cells, without the row header and a vertical scroll
        // bar.
        const int visibleWidth = table->viewport()->width();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table->isColumnHidden(column)) continue;
            const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            // The right edge of a section is its position plus its width: one that starts at 900
            // and is 60 wide needs a viewport of at least 960.
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <= visibleWidth,
                     qPrintable(QString("%1 ends at %2, beyond the visible width %3")
                                    .arg(title)
                                    .arg(header->sectionViewportPosition(column) + header->sectionSize(column))
                                    .arg(visibleWidth)));
            // Each line of a header fits its section.
            for (const QString& line : title.split('\n'))
                QVERIFY2(metrics.horizontalAdvance(line) + 8 <= header->sectionSize(column), qPrintable(line));
            // Headers and cells are measured separately, since either one can be the wider text in
            // a column.
            for (int row = 0; row < model->rowCount(); ++row) {
                if (column == LabTableModel::kChecks || column == LabTableModel::kProblems ||
                    column == LabTableModel::kNote)
                    continue;  // free text, shown whole in the tooltip
                const QString text = Cell(row, column);
                // The 6 pixels leave room for the cell's margins, so a number that only just fits
                // does not pass.
                QVERIFY2(metrics.horizontalAdvance(text) + 6 <= table->columnWidth(column), qPrintable(text));
            }
        }
        quorelix::testing::KeepForLooking(lab, "lab-window-1366x768");
    }

    // Tab walks through every part of the window and comes back round:
    // neither the readings, the summary nor the notes keep it.
    void tabVisitsEveryPartAndComesBack()
    {
        PasteIntoLab(lab, kLabBlock);
        QApplication::setActiveWindow(lab);
        auto* first = lab->findChild<QComboBox*>("fluidKind");
        first->setFocus();
        // The focus may arrive a little later than the call, so the walk waits until it is there.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
        QStringList visited;
        // The limit ends the walk when some part keeps the focus to itself; the window has to come
        // round within 80 steps.
        for (int i = 0; i < 80; ++i) {
            // Each Tab goes to the widget that has the focus now, so the walk follows the real
            // order and starts where the last step ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            if (focus == first) break;
            visited << focus->objectName();
        }
        // Tells the two ways out of the loop apart: back at the start, or out of steps.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first));
        // Only these parts are required; other widgets may lie between them, and their order is
        // not checked.
        for (const char* part : {"labD1", "takeFromMainWindow", "addRow", "labTable", "summary", "notes",
                                 "exportFlowPlot", "exportCalibrationPlot"})
            QVERIFY2(visited.contains(part), qPrintable(QString(part) + " not in " + visited.join(", ")));
    }

    void emptyPlotShowsAHint()
    {
        auto* view = lab->findChild<QChartView*>("flowPlot");
        QVERIFY(view->chart()->title().contains("No readings"));
        // An empty plot must not show axes with made-up ranges, only its hint.
        for (QAbstractAxis* axis : view->chart()->axes()) QVERIFY(!axis->isVisible());
        PasteIntoLab(lab, kLabBlock);
        QVERIFY(!view->chart()->title().contains("No readings"));
        // The axes are asked for again after the paste, so the check holds even if the chart has
        // put new ones in place.
        for (QAbstractAxis* axis : view->chart()->axes()) QVERIFY(axis->isVisible());
    }

    void reportAndPlotExportsAreReadableFiles()
    {
        PasteIntoLab(lab, kLabBlock);
        auto* title = lab->findChild<QLineEdit*>("titleField");
        auto* tabs = lab->findChild<QTabWidget*>("meterBox");
        // `indexOf` knows only the pages themselves, so this relies on the field being a direct
        // child of its page. The page must be in front before the field is typed into.
        tabs->setCurrentIndex(tabs->indexOf(title->parentWidget()));
        Retype(title, "Group 3 calibration");
        const QString pdf = folder.filePath("lab-report.pdf");
        const QString png = folder.filePath("flow.png");
        const QString svg = folder.filePath("coefficient.svg");
        {
            // Answers are used up in order, so the three paths must stand in the order of the
            // three clicks below.
            FileAnswers answers({pdf, png, svg});
            ClickLabButton(lab, "exportReport");
            ClickLabButton(lab, "exportFlowPlot");
            ClickLabButton(lab, "exportCoefficientPlot");
        }
        quorelix::testing::KeepForLooking(png, "flow-plot.png");
        QVERIFY(boxes->Boxes().empty());
        quorelix::testing::KeepForLooking(lab, "lab-window");
        quorelix::testing::KeepForLooking(pdf, "lab-report.pdf");
        QCOMPARE(quorelix::testing::PdfPages(pdf), 4);
        const QString text = quorelix::testing::PdfText(pdf);
        // Samples from different parts of the report: the typed title, the date, the meter, the
        // summary, a row's note and a column heading with its unit.
        for (const QString& expected :
             {QString("Group 3 calibration"), QDate::currentDate().toString(Qt::ISODate), QString("D1 = 100 mm"),
              QString("rows used"), QString("full valve"), QString("Q_th (m³/s)")})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
        // The plots have pages of their own.
        QVERIFY(quorelix::testing::PopplerOutput("pdftotext", {"-f", "3", "-l", "3", pdf, "-"}).startsWith("Plots"));
        // An image that cannot be read has no size, so this also shows that the file is a valid
        // picture.
        QCOMPARE(QImage(png).size(), QSize(1800, 1200));
        QFile drawing(svg);
        QVERIFY(drawing.open(QIODevice::ReadOnly));
        // An SVG is plain text, so finding its root element is enough to tell a drawing from an
        // empty file.
        QVERIFY(drawing.readAll().contains("<svg"));
    }
};

// Supplies `main` with the QApplication that the widgets need. The moc file follows because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LabWindowTest)
#include "lab_window_test.moc"

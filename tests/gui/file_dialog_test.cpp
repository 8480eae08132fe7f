// A saved file gets the extension of the filter the user chose when the typed
// name has none, and keeps the one it has.
#include "gui/widgets/file_dialog.h"

#include <QtTest>

// Runs a table of typed paths and chosen filters through WithFilterExtension and compares each
// returned path with the expected one. QtTest pairs the slot ending in _data with the test of the
// same name and runs that test once per row. Only strings are handled: no dialog opens and no file
// is written, so an application without a GUI is enough to run it.
class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void typedNameGetsTheChosenFiltersExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension, PNG chosen") << "/tmp/plot"
                                                  << "PNG image (*.png)"
                                                  << "/tmp/plot.png";
        QTest::newRow("no extension, SVG chosen") << "/tmp/plot"
                                                  << "SVG drawing (*.svg)"
                                                  << "/tmp/plot.svg";
        QTest::newRow("an extension of its own") << "/tmp/plot.jpeg"
                                                 << "PNG image (*.png)"
                                                 << "/tmp/plot.jpeg";
        // The pattern * names no extension, so there is nothing to append.
        QTest::newRow("all files") << "/tmp/notes"
                                   << "All files (*)"
                                   << "/tmp/notes";
        QTest::newRow("two patterns: the first") << "/tmp/sheet"
                                                 << "Lab sheets (*.qlab *.json)"
                                                 << "/tmp/sheet.qlab";
        // Only the last part of the path may count: the dot in v1.2 must not pass for an extension
        // of report.
        QTest::newRow("a dot in the folder only") << "/tmp/v1.2/report"
                                                  << "PDF documents (*.pdf)"
                                                  << "/tmp/v1.2/report.pdf";
        QTest::newRow("no filter reported") << "/tmp/report"
                                            << ""
                                            << "/tmp/report";
    }

    void typedNameGetsTheChosenFiltersExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QCOMPARE(quorelix::WithFilterExtension(typed, filter), saved);
    }
};

QTEST_GUILESS_MAIN(FileDialogTest)

#include "file_dialog_test.moc"

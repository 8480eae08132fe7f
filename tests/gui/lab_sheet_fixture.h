// What the lab sheet's window tests share: a main window with a meter inside
// the standard's ranges, its Lab Sheet opened from the menu (the module's
// code linked in and handed over as the factory), and what a user does to
// the sheet: paste a block, click a button, read the summary and the plots.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <QtTest>
#include <memory>

#include "core/state/calc_state.h"
#include "gui/lab_window/lab_module.h"
#include "gui/lab_window/lab_table_model.h"
#include "gui/lab_window/lab_window.h"
#include "gui/main_window/form1.h"
#include "gui/main_window/lab_module_loader.h"
#include "support/window_actions.h"
#include "support/window_activation.h"

namespace quorelix::testing {

// Three readings of a 100 / 60 mm venturi on water: C near 0.98.
inline const QString kLabBlock =
    "400\t50\t100\t12.9\t\tfull valve\n"
    "300\t40\t100\t15.0\n"
    "200\t30\t100\t18.6\n";

// The sheet windows open now, in no particular order.
inline QList<LabWindow*> OpenLabWindows()
{
    QList<LabWindow*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* sheet = qobject_cast<LabWindow*>(window); sheet != nullptr && sheet->isVisible()) windows << sheet;
    return windows;
}

// A main window with D1 100 mm and D2 60 mm, shown and active: a sheet
// opened after it is then the window a compositor activates last.
inline std::unique_ptr<TForm1> NewMainWindow()
{
    ResetCalculationState();
    SetLabModuleFactory(&quorelix_create_lab_module);
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!WaitUntilActive(form.get())) return nullptr;
    Retype(form->ed_D1, "100");
    Retype(form->ed_D2, "60");
    return form;
}

// Lab Sheet from the main window's menu: the sheet it shows, active.
inline LabWindow* OpenLabSheet(TForm1& form)
{
    form.LabSheet1->trigger();
    const QList<LabWindow*> windows = OpenLabWindows();
    if (windows.isEmpty()) return nullptr;
    LabWindow* lab = windows.back();
    if (!QTest::qWaitForWindowExposed(lab)) return nullptr;
    // The tests send keys to the sheet itself; where it is made active, they
    // go on once it is.
    (void)WaitUntilActive(lab);
    return lab;
}

inline QTableView* LabTable(LabWindow* lab)
{
    return lab->findChild<QTableView*>("labTable");
}

// Ctrl+V on the table, from its current cell.
inline void PasteIntoLab(LabWindow* lab, const QString& block)
{
    QApplication::clipboard()->setText(block);
    LabTable(lab)->setFocus();
    QTest::keyClick(LabTable(lab), Qt::Key_V, Qt::ControlModifier);
}

inline void ClickLabButton(LabWindow* lab, const char* name)
{
    auto* button = lab->findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The summary table as lines "symbol value unit".
inline QString LabSummaryText(LabWindow* lab)
{
    auto* summary = lab->findChild<QTableWidget*>("summary");
    QStringList lines;
    for (int row = 0; row < summary->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < summary->columnCount(); ++column)
            if (QTableWidgetItem* item = summary->item(row, column); item && !item->text().isEmpty())
                cells << item->text();
        lines << cells.join(' ');
    }
    return lines.join('\n');
}

inline QScatterSeries* MeasuredPoints(LabWindow* lab, const char* plot)
{
    auto* view = lab->findChild<QChartView*>(plot);
    return view ? view->chart()->findChild<QScatterSeries*>("measured") : nullptr;
}

}  // namespace quorelix::testing

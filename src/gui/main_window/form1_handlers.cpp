// The main window's event operations and their wiring. Each handler reads the
// controls, calls the core and lets the core write back through FormView; an
// error escaping a handler is shown by the dispatch.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/help/parameters_legend.h"
#include "core/help/theory.h"
#include "core/units/unit_selectors.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/meter_picture.h"
#include "gui/widgets/opener_watch.h"

namespace quorelix {

// Runs after the controls exist, because it reads the pointers of the buttons, actions, selectors
// and entry fields. An operation reachable from several controls shares one handler, so a button
// and its menu item cannot drift apart.
void TForm1::Connect()
{
    connect(hesapla, &QPushButton::clicked, this, [this] { DispatchEvent([this] { hesaplaClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { DispatchEvent([this] { Theory1Click(); }); });
    connect(Image1, &ClickableLabel::clicked, this, [this] { DispatchEvent([this] { Theory1Click(); }); });
    connect(Theory1, &QAction::triggered, this, [this] { DispatchEvent([this] { Theory1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { DispatchEvent([this] { About1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { DispatchEvent([this] { About1Click(); }); });

    // A selector changes when an item is picked and when its text is edited.
    const std::pair<QComboBox*, void (TForm1::*)()> selectors[] = {
        {cb_P1, &TForm1::cb_P1Change}, {cb_P2, &TForm1::cb_P2Change},      {cb_D1, &TForm1::cb_D1Change},
        {cb_D2, &TForm1::cb_D2Change}, {cb_Sg, &TForm1::cb_SgChange},      {cb_Pa, &TForm1::cb_PaChange},
        {cb_T, &TForm1::cb_TChange},   {cb_fluid, &TForm1::cb_fluidChange}};
    // The pointer to member is captured by value, since the loop's copy is gone by the time a
    // signal arrives.
    for (auto [box, handler] : selectors) {
        // activated and textEdited come from the user only. An index or text set by the program
        // emits neither, so a handler that writes to a selector does not start itself again.
        connect(box, &QComboBox::activated, this,
                [this, handler] { DispatchEvent([this, handler] { (this->*handler)(); }); });
        // lineEdit() is null for a selector that is not editable, so each box in the table must be
        // editable.
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, handler] { DispatchEvent([this, handler] { (this->*handler)(); }); });
    }

    // textChanged, unlike textEdited, also follows text the program sets, so the estimate keeps up
    // with values written through SetEntryText.
    for (const EntryFieldRow& row : kEntryFields)
        if (row.estimatesDensity)
            connect(Field(row.entry), &QLineEdit::textChanged, this,
                    [this] { DispatchEvent([this] { ed_TChange(); }); });
}

// Goes by the text and not by currentIndex, which can still name the last picked item while the
// user types. Text that equals no item, even by case alone, gives -1, and the callers pass that on
// to the core.
int TForm1::Position(const QComboBox* selector)
{
    return selector->findText(selector->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm1::hesaplaClick()
{
    // The meter checks follow every Calculate, also one an error stopped.
    std::optional<TCalcState> converted;
    // The batch lives inside the try, so on an error it is destroyed before the catch body runs:
    // the lines written so far are in the panel and the previous message box handler is back.
    // converted is declared outside so that what Calculate stored there survives.
    try {
        ResultBatch batch(*this);
        Calculate(*this, &converted);
    } catch (...) {
        // false keeps CalcState out of the checks, as it may not belong to this run; only the
        // converted inputs are used, and without them the list is made from no results.
        ShowChecks(converted, false);
        ShowFlowingMass(false);
        // Rethrown for DispatchEvent, so the status bar is already up to date when the error is
        // shown.
        throw;
    }
    ShowChecks(converted, true);
    ShowFlowingMass(true);
}

void TForm1::Button1Click()
{
    ResultBatch batch(*this);
    WriteParametersLegend(*this);
}

void TForm1::Theory1Click()
{
    OpenTheory();
    WatchStartedBrowsers();
}

Taboutme& TForm1::AboutWindow()
{
    // Made on the first call and kept by the form, so later calls raise the same window.
    if (aboutme_ == nullptr) aboutme_ = std::make_unique<Taboutme>();
    return *aboutme_;
}

void TForm1::About1Click()
{
    AboutWindow().showAndRaise();
}

// Only for entries that have a selector: selectors_ holds null for the others, and Position reads
// through the pointer.
void TForm1::ChangeUnitOf(Entry entry)
{
    ChangeUnit(*this, entry, Position(selectors_[static_cast<size_t>(entry)]));
}

void TForm1::cb_P1Change()
{
    ChangeUnitOf(Entry::P1);
}
void TForm1::cb_P2Change()
{
    ChangeUnitOf(Entry::P2);
}
void TForm1::cb_D1Change()
{
    ChangeUnitOf(Entry::D1);
}
void TForm1::cb_D2Change()
{
    ChangeUnitOf(Entry::D2);
}
void TForm1::cb_SgChange()
{
    ChangeUnitOf(Entry::Gamma);
}
void TForm1::cb_PaChange()
{
    ChangeUnitOf(Entry::Patm);
}
void TForm1::cb_TChange()
{
    ChangeUnitOf(Entry::T);
}

void TForm1::cb_fluidChange()
{
    ChangeFluid(*this, Position(cb_fluid));
}

// Serves every field whose row sets estimatesDensity, not only T. It can run in the middle of
// another handler, because setText emits its signal before returning.
void TForm1::ed_TChange()
{
    EstimateGasDensity(*this);
}

}  // namespace quorelix

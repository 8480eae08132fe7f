// The main window's event operations and their wiring. Each handler reads the
// controls, calls the core and lets the core write back through FormView; an
// error escaping a handler is shown by the dispatch.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/help/parameters_legend.h"
#include "core/help/theory.h"
#include "core/platform/error_display.h"
#include "gui/about_window/about_window.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/opener_watch.h"

namespace quorelix {

template <class Operation>
void TForm1::Dispatch(Operation operation)
{
    DispatchEvent(operation);
}

void TForm1::Connect()
{
    connect(hesapla, &QPushButton::clicked, this, [this] { Dispatch([this] { hesaplaClick(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Dispatch([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { Dispatch([this] { Theory1Click(); }); });
    connect(Image1, &ClickableLabel::clicked, this, [this] { Dispatch([this] { Theory1Click(); }); });
    connect(Theory1, &QAction::triggered, this, [this] { Dispatch([this] { Theory1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { Dispatch([this] { About1Click(); }); });
    connect(About1, &QAction::triggered, this, [this] { Dispatch([this] { About1Click(); }); });

    // A selector changes when an item is picked and when its text is edited.
    const std::pair<QComboBox*, void (TForm1::*)()> selectors[] = {
        {cb_P1, &TForm1::cb_P1Change}, {cb_P2, &TForm1::cb_P2Change},      {cb_D1, &TForm1::cb_D1Change},
        {cb_D2, &TForm1::cb_D2Change}, {cb_Sg, &TForm1::cb_SgChange},      {cb_Pa, &TForm1::cb_PaChange},
        {cb_T, &TForm1::cb_TChange},   {cb_fluid, &TForm1::cb_fluidChange}};
    for (auto [box, handler] : selectors) {
        connect(box, &QComboBox::activated, this,
                [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); });
    }

    for (QLineEdit* gasField : {ed_T, ed_Patm, ed_R})
        connect(gasField, &QLineEdit::textChanged, this, [this] { Dispatch([this] { ed_TChange(); }); });
}

int TForm1::Position(const QComboBox* selector)
{
    return selector->findText(selector->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TForm1::hesaplaClick()
{
    Calculate(*this);
}

void TForm1::Button1Click()
{
    WriteParametersLegend(*this);
}

void TForm1::Theory1Click()
{
    OpenTheory();
    WatchStartedBrowsers();
}

void TForm1::About1Click()
{
    if (aboutme_ != nullptr) aboutme_->showAndRaise();
}

void TForm1::ChangeUnitOf(UnitSelector selector, const QComboBox* box)
{
    ChangeUnit(*this, selector, Position(box));
}

void TForm1::cb_P1Change()
{
    ChangeUnitOf(UnitSelector::P1, cb_P1);
}
void TForm1::cb_P2Change()
{
    ChangeUnitOf(UnitSelector::P2, cb_P2);
}
void TForm1::cb_D1Change()
{
    ChangeUnitOf(UnitSelector::D1, cb_D1);
}
void TForm1::cb_D2Change()
{
    ChangeUnitOf(UnitSelector::D2, cb_D2);
}
void TForm1::cb_SgChange()
{
    ChangeUnitOf(UnitSelector::Sg, cb_Sg);
}
void TForm1::cb_PaChange()
{
    ChangeUnitOf(UnitSelector::Pa, cb_Pa);
}
void TForm1::cb_TChange()
{
    ChangeUnitOf(UnitSelector::T, cb_T);
}

void TForm1::cb_fluidChange()
{
    ChangeFluid(*this, Position(cb_fluid));
}

void TForm1::ed_TChange()
{
    EstimateGasDensity(*this);
}

}  // namespace quorelix

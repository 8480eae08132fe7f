// The main window's status bar: the meter checks of the last Calculate, one
// line below the button bar, the full list in its tooltip and on a click; at
// its right a gas's mass flow and inlet velocity at its flowing densities,
// the whole note in its tooltip and on a click.
#include <QStatusBar>

#include "core/checks/meter_checks.h"
#include "core/errors/message_box.h"
#include "core/flow/calculate.h"
#include "core/flow/flowing_mass.h"
#include "core/state/calc_state.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"

namespace quorelix {

void TForm1::BuildStatusBar()
{
    ChecksLine = new ClickableLabel(statusBar());
    ChecksLine->setObjectName("ChecksLine");
    ChecksLine->setAccessibleName("Meter checks");
    ChecksLine->setTextFormat(Qt::PlainText);
    ChecksLine->setCursor(Qt::PointingHandCursor);
    statusBar()->setObjectName("StatusBar");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(ChecksLine, 1);
    connect(ChecksLine, &ClickableLabel::clicked, this, [this] { ChecksLineClick(); });

    FlowingMassLine = new ClickableLabel(statusBar());
    FlowingMassLine->setObjectName("FlowingMassLine");
    FlowingMassLine->setAccessibleName("Mass flow at the flowing densities");
    FlowingMassLine->setTextFormat(Qt::PlainText);
    FlowingMassLine->setCursor(Qt::PointingHandCursor);
    FlowingMassLine->setContentsMargins(0, 0, 6, 0);  // clear of the window's edge
    statusBar()->addPermanentWidget(FlowingMassLine);
    connect(FlowingMassLine, &ClickableLabel::clicked, this, [this] { FlowingMassLineClick(); });
}

void TForm1::ShowChecks(const std::optional<TCalcState>& converted, bool finished)
{
    std::vector<CheckResult> results;
    if (converted)
        results = RunMeterChecks(MeterCheckInputFrom(*converted, finished ? &CalcState : nullptr, idx_fluid != 0),
                                 separator_);
    checksList_ = ChecksListText(results);
    const std::string line = ChecksSummaryLine(results);
    ChecksLine->setText(QString::fromStdString(line));
    ChecksLine->setToolTip(line.empty() ? QString() : QString::fromStdString(checksList_));
}

void TForm1::ShowFlowingMass(bool finished)
{
    flowingNote_.clear();
    std::string line;
    const std::optional<FlowingMass> flowing = finished ? FlowingMassOf(CalcState, idx_fluid != 0) : std::nullopt;
    if (flowing) {
        const FlowingMassTexts texts = FlowingMassTextsOf(*flowing, separator_);
        line = FlowingMassBrief(texts);
        flowingNote_ = FlowingMassNote(texts);
    }
    FlowingMassLine->setText(QString::fromStdString(line));
    FlowingMassLine->setToolTip(QString::fromStdString(flowingNote_));
}

void TForm1::FlowingMassLineClick()
{
    if (flowingNote_.empty()) return;
    MessageBoxRequest request;
    request.text = flowingNote_;
    request.title = "Mass flow at the flowing densities";
    request.icon = BoxIcon::Information;
    ShowMessageBox(request);
}

void TForm1::ChecksLineClick()
{
    if (ChecksLine->text().isEmpty()) return;
    MessageBoxRequest request;
    request.text = checksList_;
    request.title = "Meter checks";
    request.icon = BoxIcon::Information;
    ShowMessageBox(request);
}

}  // namespace quorelix

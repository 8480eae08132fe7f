// The lab report as an A4 PDF: the first page for the apparatus, method and
// result, then the readings, then the plots.
#include "gui/lab_window/lab_report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>

#include "core/checks/meter_checks.h"
#include "core/flow/flowing_mass.h"
#include "core/lab/lab_sheet_result.h"
#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_plots.h"
#include "gui/lab_window/lab_window.h"
#include "gui/lab_window/page_writer.h"
#include "gui/widgets/save_whole_file.h"

namespace quorelix {
namespace {

// Lays the report out from top to bottom through one PageWriter: title, apparatus, method and
// result, then the readings on a new page, then the plots on another. WriteLabReport paints it
// into memory with PaintLabReport and saves the bytes afterwards, while PaintLabReport alone
// serves any paged device. The table and the row notes pair document.rows[i] with result.rows[i]
// by index, so the result must have been computed from that same document.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing value gives an empty cell, which keeps it apart from a computed zero.
QString Number(const std::optional<double>& value, char separator)
{
    return value ? Utf8(LabNumberText(*value, separator)) : QString();
}

void WriteTable(PageWriter& page, const LabReportInput& input)
{
    const LabDocument& document = input.document;
    const char sep = document.meter.separator;
    // The optional columns are settled once for the whole table, since a single row with a value
    // is enough to need the column. Header, widths and cells are then extended under the same
    // conditions in the same order; a column added to one must be added to the other two at the
    // same place, or the figures land under the wrong heading.
    const bool reynolds = std::any_of(input.result.rows.begin(), input.result.rows.end(),
                                      [](const LabRowResult& r) { return r.ReThroat.has_value(); });
    const bool uncertainty = std::any_of(input.result.rows.begin(), input.result.rows.end(),
                                         [](const LabRowResult& r) { return r.uC.has_value(); });
    const bool deviation = !document.referenceC.empty();
    const bool gas = document.meter.fluid != 0;
    const bool flowRates =
        std::any_of(document.rows.begin(), document.rows.end(), [](const LabRow& row) { return row.UsesFlowRate(); });
    QStringList header = {"#", QString("P1 (%1)").arg(LabPressureUnit(document.meter.unitP1)),
                          QString("P2 (%1)").arg(LabPressureUnit(document.meter.unitP2)), "V (L)", "t (s)"};
    // One width for each header cell. A liquid sheet without optional columns has nine, adding up
    // to 4.7 + 5.0 = 9.7; a gas adds two more columns and 2.3, which makes 12.0.
    std::vector<double> widths = {0.5, 1.2, 1.2, 0.9, 0.9};
    if (flowRates) {
        header << "Q given (m³/s)";
        widths.push_back(1.4);
    }
    header << "Δh (m)"
           << "Q_th (m³/s)"
           << "Q (m³/s)"
           << "C";
    widths.insert(widths.end(), {1.1, 1.4, 1.4, 1.1});
    if (uncertainty) {
        header << "u(C)";
        widths.push_back(1.1);
    }
    if (deviation) {
        header << "ΔC (%)";
        widths.push_back(1);
    }
    if (gas) {
        // V1 at the inlet density ρ1, as the legend below says.
        header << "ṁ (kg/s)"
               << "V1, ρ1 (m/s)";
        widths.insert(widths.end(), {1.0, 1.3});
    }
    if (reynolds) {
        header << "Re throat";
        widths.push_back(1.1);
    }
    page.Row(header, widths, true);
    // Stops at the shorter list, so a row without a result is not printed.
    for (size_t i = 0; i < document.rows.size() && i < input.result.rows.size(); ++i) {
        const LabRow& row = document.rows[i];
        const LabRowResult& r = input.result.rows[i];
        // Typed cells are printed as they were typed, and only computed ones go through Number.
        // The asterisk marks a row left out of the summary, as the legend under the table
        // explains.
        QStringList cells = {QString::number(i + 1) + (r.used ? "" : "*"), Utf8(row.P1), Utf8(row.P2),
                             Utf8(row.volume_L), Utf8(row.time_s)};
        if (flowRates) cells << Utf8(row.Q_m3_s);
        cells << Number(r.dh, sep) << Number(r.Qtheory, sep) << Number(r.Qmeasured, sep) << Number(r.C, sep);
        if (uncertainty) cells << Number(r.uC, sep);
        if (deviation) cells << Number(r.deviationPercent, sep);
        if (gas) {
            // Picks one member of the optional flowing mass, or nothing when the row has none, so
            // that the cell stays blank and the columns after it keep their places.
            const auto figure = [&r](double FlowingMass::*member) {
                return r.flowingMass ? std::optional<double>((*r.flowingMass).*member) : std::nullopt;
            };
            cells << Number(figure(&FlowingMass::massFlow), sep) << Number(figure(&FlowingMass::inletVelocity), sep);
        }
        if (reynolds) cells << Number(r.ReThroat, sep);
        page.Row(cells, widths);
    }
}

// Notes, failed checks and problems of each row, one line each.
void WriteRowNotes(PageWriter& page, const LabReportInput& input)
{
    QStringList lines;
    const std::vector<LabRow>& rows = input.document.rows;
    for (size_t i = 0; i < rows.size() && i < input.result.rows.size(); ++i) {
        const LabRowResult& r = input.result.rows[i];
        QStringList parts;
        if (!rows[i].note.empty()) parts << "note: " + Utf8(rows[i].note);
        if (const std::string failed = FailedChecksText(r.checks); !failed.empty()) parts << "checks: " + Utf8(failed);
        if (const std::string problems = r.ErrorText(input.document.meter); !problems.empty()) parts << Utf8(problems);
        // The row number goes in first and the free text last, so a note that itself holds a %1 is
        // printed as typed. The number is i + 1, the same as in the table's first column.
        if (!parts.isEmpty()) lines << QString("row %1: %2").arg(i + 1).arg(parts.join("; "));
    }
    // The heading is printed even without lines, so that the reader is told the checks were
    // passed.
    page.Heading("Meter checks, notes and problems", 11);
    page.Text(lines.isEmpty() ? QString("Every reading passes the meter checks; no row has a note or a problem.")
                              : lines.join('\n'),
              page.BodyFont(8));
}

// The equations the sheet uses, in a few lines.
QString MethodText(const LabDocument& document)
{
    QStringList lines;
    // Fluid 0 is the liquid and every other value a gas; WriteTable and the legend make the same
    // test, so the method described matches the columns shown.
    if (document.meter.fluid == 0)
        lines << "Each reading is computed as the main window computes it with C = 1: Δh = H1 − H2 in metres of "
                 "the liquid from P1 and P2 and the specific weight Gamma, β = D2/D1, and the theoretical flow "
                 "Q_th = A2·√(2·g·Δh / (1 − β⁴)), A2 = π·D2²/4.";
    else
        lines << "Each reading is computed as the main window computes it with C = 1: the gas's densities at the "
                 "inlet and the throat from the pressures, T and R, and the theoretical throat flow Q_th of the "
                 "compressible-flow equations with the pressure ratio and k.";
    // The table lists V in litres, hence the reminder in the text: 10 L in 20 s is 0.01 / 20 =
    // 0.0005 m³/s.
    lines << "The measured flow is Q = V/t (V in m³), or Q as given; the discharge coefficient is C = Q / Q_th.";
    lines << "Reynolds numbers, where a viscosity is known (typed, or the water's at its temperature): "
             "Re = V·D/ν at the inlet (V1, D1) and the throat (V2, D2), with the velocities of C = 1.";
    lines << "Summary: C̄ the mean of the used rows, s(C) their sample standard deviation, the 95 % interval "
             "C̄ ± t(0.975, n−1)·s/√n, C₀ the least-squares slope of Q against Q_th through the origin, and the "
             "power law Q = K·Δhⁿ fitted to the logarithms.";
    // The scatter shrinks with the number of rows but the diameters' part does not. With s = 0.02,
    // n = 4 and u_sys = 0.01, u(C̄) = √(0.0001 + 0.0001) ≈ 0.0141 and U ≈ 0.028.
    lines << "Uncertainty (first-order propagation, GUM): each row's u(C)² = Σ (∂C/∂xᵢ · u(xᵢ))² over P1, P2, V, t "
             "(or Q), D1 and D2, uncorrelated, the sensitivities worked out through the same computation as C. "
             "The mean: u(C̄) = √(s²/n + u_sys²), u_sys the diameters' part at C̄ (the same meter in every row); "
             "U = 2·u(C̄) (k = 2, about 95 %).";
    if (!document.waterT.empty())
        lines << "Water properties at the water temperature and 101.325 kPa: density from IAPWS-IF97 (region 1), "
                 "viscosity from IAPWS 2008.";
    return lines.join('\n');
}

void WritePlot(PageWriter& page, const LabReportInput& input, LabPlotKind kind)
{
    // 17 cm wide, two plots a page; drawn at the page's own scale, so the
    // axis texts keep their point size on paper.
    const double height = page.Mm(105);
    // Take gives the rectangle in device units; dividing by Mm(1) turns it back into millimetres,
    // whatever the device's resolution.
    const QRectF target = page.Take(height);
    // Logical units are 96 to the inch, so a height of 105 mm becomes 105 · 96 / 25.4 ≈ 397 units.
    const double logicalPerMm = 96 / 25.4;
    const QSizeF logical(target.width() / page.Mm(1) * logicalPerMm, target.height() / page.Mm(1) * logicalPerMm);
    PaintLabPlot(page.Painter(), target, logical, kind, input.result, input.document.meter.separator, 8.5);
    page.Space(4);
}

}  // namespace

bool PaintLabReport(const LabReportInput& input, QPagedPaintDevice& device)
{
    // The layout is set before the PageWriter starts on the device, because a change made while
    // painting would not reach the page already begun.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15),
                                     QPageLayout::Millimeter));
    const LabDocument& document = input.document;
    const QString date = input.date.toString(Qt::ISODate);
    PageWriter page(device, "Quorelix lab report, " + date);
    if (!page.Ok()) return false;
    const char sep = document.meter.separator;

    page.Heading(document.title.empty() ? QString("Venturi meter calibration") : Utf8(document.title), 16);
    QStringList byline;
    if (!document.author.empty()) byline << "Author or group: " + Utf8(document.author);
    if (!document.course.empty()) byline << "Course: " + Utf8(document.course);
    // The date is added whatever else is blank, so the byline is never empty.
    byline << "Date: " + date;
    page.Text(byline.join(QString::fromUtf8(" · ")), page.BodyFont(9));

    page.Heading("Apparatus", 11);
    QStringList apparatus;
    apparatus << LabMeterText(document.meter);
    if (!document.meter.nu.empty())
        apparatus << QString("Kinematic viscosity ν = %1 m²/s").arg(Utf8(document.meter.nu));
    if (!document.waterT.empty())
        apparatus << QString("Water at %1 %2. %3")
                         .arg(Utf8(document.waterT), LabTemperatureUnit(document.meter.unitT),
                              LabWaterText(input.result, sep));
    if (!document.referenceC.empty()) apparatus << QString("Reference C = %1").arg(Utf8(document.referenceC));
    page.Text(apparatus.join('\n'), page.BodyFont(9));
    // Problems of the meter itself belong to no row and are listed here, one paragraph each; those
    // of the rows follow in WriteRowNotes.
    for (const std::string& problem : input.result.meterErrors) page.Text("meter: " + Utf8(problem), page.BodyFont(9));

    page.Heading("Method", 11);
    page.Text(MethodText(document), page.BodyFont(8.5));

    page.Heading("Result", 11);
    // Without a mean to state the large line is left out, and the summary table follows at once.
    if (const std::string mean = LabMeanCText(input.result.summary, sep); !mean.empty())
        page.Text(Utf8(mean), page.BodyFont(12, true));
    const std::vector<double> summaryWidths = {1.2, 2.2, 1.3, 5};
    // One flag for each column; Value alone is not set to the left, as it holds the numbers.
    const std::vector<bool> left = {true, false, true, true};
    page.Row({"Symbol", "Value", "Unit", "Meaning"}, summaryWidths, true, left);
    for (const LabSummaryItem& item : LabSummaryItems(input.result.summary, sep))
        page.Row({Utf8(item.symbol), Utf8(item.value), Utf8(item.unit), Utf8(item.meaning)}, summaryWidths, false,
                 left);
    for (const LabSummaryItem& item : LabWaterItems(input.result, sep))
        page.Row({Utf8(item.symbol), Utf8(item.value), Utf8(item.unit), Utf8(item.meaning)}, summaryWidths, false,
                 left);
    if (!input.result.summary.budget.empty()) {
        page.Space(2);
        QStringList budget;
        // A share is a fraction of the whole, so 0.25 prints as 25 %. The last percent sign has no
        // digit after it and is therefore not taken for a place to fill.
        for (const auto& [part, share] : input.result.summary.budget)
            budget << QString("%1 %2 %").arg(Utf8(part), Utf8(LabNumberText(share * 100, sep)));
        page.Text("Uncertainty budget, each part's share of u(C̄)²: " + budget.join("; "), page.BodyFont(8.5));
    }
    if (!document.notes.empty()) {
        page.Heading("Notes", 11);
        page.Text(Utf8(document.notes), page.BodyFont(9));
    }

    // The readings start on a page of their own, however long the method and result were.
    page.NewPage();
    page.Heading("Readings", 11);
    WriteTable(page, input);
    QString legend =
        "Q_th: the theoretical flow (C = 1); Q: the measured flow; C = Q / Q_th; u(C): its standard "
        "uncertainty; ΔC: C against the reference C. * not used in the summary.";
    if (document.meter.fluid != 0)
        legend += QString::fromUtf8(
                      " ṁ = Q_th × ro2, the mass flow through the meter, and V1 = ṁ / (ro1 × A1), the "
                      "inlet velocity at the inlet density, both with C = 1. ") +
                  QString::fromUtf8(kTwoMassFlowsSentence);
    page.Text(legend, page.BodyFont(7.5));
    WriteRowNotes(page, input);

    page.NewPage();
    page.Heading("Plots", 11);
    WritePlot(page, input, LabPlotKind::Calibration);
    WritePlot(page, input, LabPlotKind::Coefficient);
    WritePlot(page, input, LabPlotKind::Flow);
    return page.Finish();
}

bool WriteLabReport(const LabReportInput& input, const QString& path, QString* error)
{
    // Made in memory, then saved whole or not at all.
    QBuffer file;
    // QPdfWriter needs a device that is already open for writing.
    file.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        // The inner block ends the writer before the buffer's bytes are read for saving.
        QPdfWriter writer(&file);
        // The resolution must be set before painting, as the page's measures are taken from the
        // device.
        writer.setResolution(300);
        writer.setTitle(input.document.title.empty() ? QString("Quorelix lab report") : Utf8(input.document.title));
        writer.setCreator("Quorelix");
        painted = PaintLabReport(input, writer);
    }
    // This text stands when painting failed, since SaveWholeFile is then not called; when saving
    // fails, it is given the same string to put its own reason in.
    QString reason = "the report could not be drawn";
    if (!painted || !SaveWholeFile(path, file.data(), &reason)) {
        // Both texts are filled in by one call, so a path that contains %2 is not filled in a
        // second time.
        if (error) *error = QString("Cannot write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

}  // namespace quorelix

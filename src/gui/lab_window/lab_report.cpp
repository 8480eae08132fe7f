// The lab report as an A4 PDF: first the meter, the summary and the table,
// then both plots on a page of their own.
#include "gui/lab_window/lab_report.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "core/checks/meter_checks.h"
#include "core/lab/lab_statistics.h"
#include "gui/lab_window/lab_plots.h"
#include "gui/lab_window/lab_window.h"
#include "gui/lab_window/page_writer.h"

namespace quorelix {
namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Number(const std::optional<double>& value, char separator)
{
    return value ? Utf8(LabNumberText(*value, separator)) : QString();
}

void WriteTable(PageWriter& page, const LabReportInput& input, const QString& unitP1, const QString& unitP2)
{
    const char sep = input.meter.separator;
    const bool reynolds = !input.meter.nu.empty();
    QStringList header = {"#",
                          QString("P1 (%1)").arg(unitP1),
                          QString("P2 (%1)").arg(unitP2),
                          "V (L)",
                          "t (s)",
                          "Δh (m)",
                          "Q_th (m³/s)",
                          "Q (m³/s)",
                          "C"};
    std::vector<double> widths = {0.5, 1.2, 1.2, 1, 1, 1.3, 1.6, 1.6, 1.1};
    if (reynolds) {
        header << "Re throat";
        widths.push_back(1.3);
    }
    page.Row(header, widths, true);
    for (size_t i = 0; i < input.rows.size() && i < input.result.rows.size(); ++i) {
        const LabRow& row = input.rows[i];
        const LabRowResult& r = input.result.rows[i];
        QStringList cells = {QString::number(i + 1) + (r.used ? "" : "*"),
                             Utf8(row.P1),
                             Utf8(row.P2),
                             Utf8(row.volume_L),
                             Utf8(row.time_s),
                             Number(r.dh, sep),
                             Number(r.Qtheory, sep),
                             Number(r.Qmeasured, sep),
                             Number(r.C, sep)};
        if (reynolds) cells << Number(r.ReThroat, sep);
        page.Row(cells, widths);
    }
}

// Notes, failed checks and problems of each row, one line each.
void WriteRowNotes(PageWriter& page, const LabReportInput& input)
{
    QStringList lines;
    for (size_t i = 0; i < input.rows.size() && i < input.result.rows.size(); ++i) {
        const LabRowResult& r = input.result.rows[i];
        QStringList parts;
        if (!input.rows[i].note.empty()) parts << "note: " + Utf8(input.rows[i].note);
        if (const std::string failed = FailedChecksText(r.checks); !failed.empty()) parts << "checks: " + Utf8(failed);
        if (const std::string problems = r.ErrorText(); !problems.empty()) parts << Utf8(problems);
        if (!parts.isEmpty()) lines << QString("row %1: %2").arg(i + 1).arg(parts.join("; "));
    }
    if (lines.isEmpty()) return;
    page.Heading("Notes, checks and problems", 11);
    page.Text(lines.join('\n'), page.BodyFont(8));
}

}  // namespace

bool PaintLabReport(const LabReportInput& input, QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15),
                                     QPageLayout::Millimeter));
    const QString date = input.date.toString(Qt::ISODate);
    PageWriter page(device, "Quorelix lab report, " + date);
    if (!page.Ok()) return false;
    const char sep = input.meter.separator;

    page.Heading(input.title.isEmpty() ? QString("Venturi meter: lab report") : input.title, 16);
    page.Text("Date: " + date, page.BodyFont(9));
    page.Heading("Meter and fluid", 11);
    page.Text(LabMeterText(input.meter) +
                  (input.meter.nu.empty() ? QString() : QString(" · ν = %1 m²/s").arg(Utf8(input.meter.nu))),
              page.BodyFont(9));
    for (const std::string& problem : input.result.meterErrors) page.Text("meter: " + Utf8(problem), page.BodyFont(9));
    if (!input.notes.isEmpty()) {
        page.Heading("Notes", 11);
        page.Text(input.notes, page.BodyFont(9));
    }

    page.Heading("Summary", 11);
    const std::vector<double> summaryWidths = {1, 2.2, 1.3, 5};
    page.Row({"Symbol", "Value", "Unit", "Meaning"}, summaryWidths, true);
    for (const LabSummaryItem& item : LabSummaryItems(input.result.summary, sep))
        page.Row({Utf8(item.symbol), Utf8(item.value), Utf8(item.unit), Utf8(item.meaning)}, summaryWidths);

    page.Heading("Readings", 11);
    const QString unitP1 = LabPressureUnit(input.meter.unitP1);
    const QString unitP2 = LabPressureUnit(input.meter.unitP2);
    WriteTable(page, input, unitP1, unitP2);
    page.Text("Q_th: the theoretical flow (C = 1); Q: the measured flow; C = Q / Q_th. * not used in the summary.",
              page.BodyFont(7.5));
    WriteRowNotes(page, input);

    // The plots on a page of their own, one above the other.
    page.NewPage();
    page.Heading("Plots", 11);
    const double height = (page.Left() - page.Mm(6)) / 2;
    const QSizeF logical(900, 900 * height / page.Width());
    PaintLabPlot(page.Painter(), page.Take(height), logical, LabPlotKind::Flow, input.result, sep);
    page.Space(4);
    PaintLabPlot(page.Painter(), page.Take(height), logical, LabPlotKind::Coefficient, input.result, sep);
    return page.Finish();
}

bool WriteLabReport(const LabReportInput& input, const QString& path, QString* error)
{
    // Written beside the old file and put in its place only when whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QString("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(input.title.isEmpty() ? QString("Quorelix lab report") : input.title);
        writer.setCreator("Quorelix");
        painted = PaintLabReport(input, writer);
    }
    if (!painted || !file.commit()) {
        if (error) *error = QString("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace quorelix

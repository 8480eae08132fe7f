// Builds the theory document quorelix.pdf from its HTML source at build time:
//   quorelix_theory_pdf SOURCE.html OUTPUT.pdf
// The marked places of the source are filled from the program itself: the
// meter drawing of the main window and tables made from the unit factors and
// the symbol legend, so the document cannot drift from what the calculator
// does. Fails (and so fails the build) when a marked place is missing.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>
#include <span>
#include <string>

#include "core/help/parameters_legend.h"
#include "core/numeric/number_writer.h"
#include "core/units/unit_tables.h"
#include "gui/widgets/meter_drawing.h"

namespace {

// Units count from 0 but factors are read one place further on: the row for units[0] shows number
// 1 and takes factors[1]. So factors must hold at least one more entry than units, and factors[0]
// never appears in the table. workingUnit follows the printed numbering, so 1 marks units[0].
QString FactorTable(std::span<const char* const> units, std::span<const double> factors, int workingUnit)
{
    QString html =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><th>#</th><th>Unit</th><th>Factor</th></tr>";
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        // Escaped before the bold tags are added below, so the tags stay markup while the name
        // stays plain text.
        const QString unit = QString::fromUtf8(units[i]).trimmed().toHtmlEscaped();
        const QString factor = QString::fromStdString(quorelix::NumberToText(factors[i + 1], 15, '.'));
        const bool working = index == workingUnit;  // in bold
        html += QString("<tr><td align=\"right\">%1</td><td class=\"mono\">%2</td><td align=\"right\">%3</td></tr>")
                    .arg(index)
                    .arg(working ? "<b>" + unit + "</b>" : unit)
                    .arg(factor);
    }
    return html + "</table>";
}

// Splits each legend line at its first colon, so later colons stay in the meaning: "a: b: c" gives
// "a" and "b: c". Without a colon indexOf returns -1, and both cells then hold the whole line.
QString LegendTable()
{
    QString html =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><th>Symbol</th><th>Meaning</th></tr>";
    for (const char* line : quorelix::kParametersLegend) {
        const QString text = QString::fromUtf8(line);
        const int colon = text.indexOf(':');
        html += QString("<tr><td class=\"mono\">%1</td><td>%2</td></tr>")
                    .arg(text.left(colon).trimmed().toHtmlEscaped(), text.mid(colon + 1).trimmed().toHtmlEscaped());
    }
    return html + "</table>";
}

// Puts content in place of every occurrence of the mark, which the source writes as an HTML
// comment, such as <!--LENGTH_TABLE-->. The content goes in as raw HTML, so the caller must have
// escaped its text already.
bool Fill(QString& html, const char* mark, const QString& content)
{
    const QString place = QString("<!--%1-->").arg(mark);
    if (!html.contains(place)) {
        std::fprintf(stderr, "make_theory_pdf: the source has no %s\n", qPrintable(place));
        return false;
    }
    html.replace(place, content);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Fonts, images and text layout in Qt need this object, so it comes before any of them.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.html OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_theory_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());

    using namespace quorelix;
    // The chain stops at the first missing mark, so one run reports only that one, and the output
    // has not been opened yet.
    const bool filled =
        Fill(html, "PRESSURE_TABLE", FactorTable(PressureUnits, PressureFactors, kWorkingPressureUnit)) &&
        Fill(html, "LENGTH_TABLE", FactorTable(LengthUnits, LengthFactors, kWorkingLengthUnit)) &&
        Fill(html, "WEIGHT_TABLE", FactorTable(WeightUnits, WeightFactors, kWorkingWeightUnit)) &&
        Fill(html, "LEGEND_TABLE", LegendTable());
    if (!filled) return 1;
    if (!html.contains("src=\"meter.png\"")) {
        std::fprintf(stderr, "make_theory_pdf: the source does not show meter.png\n");
        return 1;
    }

    QTextDocument document;
    // Registered before setHtml under the same name the source uses in src, so the image comes
    // from memory and not from disk.
    document.addResource(QTextDocument::ImageResource, QUrl("meter.png"), DrawMeterImage());
    document.setHtml(html);

    const QString output = QString::fromLocal8Bit(argv[2]);
    {
        // The inner scope destroys the writer, which finishes and closes the PDF, before the size
        // is checked.
        QPdfWriter writer(output);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator("Quorelix");
        writer.setResolution(300);
        // The margins leave 174 by 261 mm of the A4 page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                         QPageLayout::Millimeter));
        document.print(&writer);
    }
    // print() returns no status, so the file size decides; a missing file counts as 0 bytes and
    // fails.
    if (QFileInfo(output).size() < 4096) {
        std::fprintf(stderr, "make_theory_pdf: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}

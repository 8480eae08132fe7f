// The single reading's document, written as PDF or printed: the drawing,
// the inputs, the results panel, for a gas the mass flow at its flowing
// densities, then the meter checks.
#include "gui/lab_window/reading_report.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>
#include <QUrl>

#include "gui/widgets/save_whole_file.h"

namespace quorelix {
namespace {

// Builds the report as a rich-text document through one cursor that moves from top to bottom, so
// the order of the calls is the order on paper. The small helpers each start a new block with its
// own format and put the text in it. The PDF function prints that document into memory and hands
// the finished bytes over to be saved.
QTextCharFormat Plain(double points = 10, bool bold = false)
{
    QTextCharFormat format;
    format.setFontFamilies({"DejaVu Sans"});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

void Heading(QTextCursor& cursor, const QString& text, double points = 12)
{
    QTextBlockFormat block;
    block.setTopMargin(10);
    block.setBottomMargin(4);
    cursor.insertBlock(block, Plain(points, true));
    cursor.insertText(text);
}

void Paragraph(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    // The fresh block format drops the margins of a heading above, which a plain insertBlock would
    // carry on.
    cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text);
}

}  // namespace

std::unique_ptr<QTextDocument> ReadingDocument(const ReadingReport& report)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    QTextCursor cursor(document.get());
    cursor.setCharFormat(Plain(16, true));
    // Goes into the block a new document already has; a new block here would leave an empty line
    // on top.
    cursor.insertText("Venturi meter: one reading");
    Paragraph(cursor, report.title + ", " + report.date.toString("yyyy-MM-dd HH:mm"), Plain(9));

    if (!report.drawing.isNull()) {
        cursor.insertBlock();
        // The image format below finds the picture by this name, so the two strings must stay the
        // same.
        document->addResource(QTextDocument::ImageResource, QUrl("quorelix:meter"), report.drawing);
        QTextImageFormat image;
        image.setName("quorelix:meter");
        // Both sides grow by the same factor, which keeps the proportions: 300 by 100 is laid out
        // as 450 by 150.
        image.setWidth(report.drawing.width() * 1.5);
        image.setHeight(report.drawing.height() * 1.5);
        cursor.insertImage(image);
    }

    Heading(cursor, "Inputs");
    Paragraph(cursor, "Fluid: " + report.fluid, Plain());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(2);
    QTextTable* table = cursor.insertTable(static_cast<int>(report.inputs.size()), 2, tableFormat);
    for (int i = 0; i < static_cast<int>(report.inputs.size()); ++i) {
        table->cellAt(i, 0).firstCursorPosition().insertText(report.inputs[static_cast<size_t>(i)].first,
                                                             Plain(10, true));
        table->cellAt(i, 1).firstCursorPosition().insertText(report.inputs[static_cast<size_t>(i)].second, Plain());
    }
    // insertTable left the cursor in the first cell, and the cells were filled through cursors of
    // their own. Without this move the next heading would land inside the table.
    cursor.movePosition(QTextCursor::End);

    Heading(cursor, "Results");
    QTextCharFormat fixed = Plain(9);
    // The panel's own font comes first and the others are fallbacks; a fixed pitch keeps text
    // aligned with spaces in line.
    fixed.setFontFamilies({report.panelFontFamily, "DejaVu Sans Mono", "Liberation Mono", "monospace"});
    fixed.setFontFixedPitch(true);
    // Blank lines of the panel stay as empty paragraphs.
    for (const QString& line : report.panel.split('\n')) Paragraph(cursor, line, fixed);

    if (!report.flowingMass.isEmpty()) {
        Heading(cursor, "Mass flow at the flowing densities");
        Paragraph(cursor, report.flowingMass, Plain());
    }

    Heading(cursor, "Meter checks");
    // Unlike the mass flow, this section is printed even when its list is empty.
    if (report.checks.isEmpty())
        Paragraph(cursor, "All checks passed.", Plain());
    else
        for (const QString& line : report.checks) Paragraph(cursor, line, Plain());
    return document;
}

bool WriteReadingPdf(const ReadingReport& report, const QString& path, QString* error)
{
    // Made in memory, then saved whole or not at all: an old file of the
    // name stays as it was when the new one cannot be written.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so the PDF is complete by
        // then.
        QPdfWriter writer(&bytes);
        writer.setTitle("Quorelix reading");
        writer.setCreator("Quorelix");
        // The margins are left, top, right and bottom: of A4's 210 by 297 mm they leave 174 by
        // 267.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 18, 15),
                                         QPageLayout::Millimeter));
        ReadingDocument(report)->print(&writer);
    }
    if (QString reason; !SaveWholeFile(path, bytes.data(), &reason)) {
        // Both values go in with one arg call, so a "%2" within the path is not taken for a
        // placeholder. The caller may pass a null `error`; on success it is left untouched.
        if (error) *error = QString("Cannot write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

}  // namespace quorelix

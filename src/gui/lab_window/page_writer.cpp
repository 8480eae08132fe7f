// The paged text layout of the reports.
#include "gui/lab_window/page_writer.h"

#include <QFontMetricsF>
#include <QTextOption>
#include <numeric>

namespace quorelix {

// Lays items out from the top down: `y_` is the pen's place on the page, and each drawing method
// asks `Need` for room, draws at `y_` and moves it down. `Need` goes through `NewPage`, which
// closes the old page with `Footer` and sets `y_` back to 0. Ok() must be checked first, since a
// failed begin leaves width and height at 0.
PageWriter::PageWriter(QPagedPaintDevice& device, const QString& footer) : device_(device), footer_(footer)
{
    if (!painter_.begin(&device_)) return;
    painter_.setRenderHint(QPainter::Antialiasing);
    const QRectF page = QRectF(device_.pageLayout().paintRectPixels(device_.logicalDpiX()));
    width_ = page.width();
    height_ = page.height() - Mm(8);  // the footer's line below
}

PageWriter::~PageWriter()
{
    // After an explicit `Finish` the painter is inactive, so the last footer is not drawn twice.
    if (painter_.isActive()) Finish();
}

double PageWriter::Mm(double mm) const
{
    return mm / 25.4 * device_.logicalDpiY();
}

QFont PageWriter::BodyFont(double points, bool bold) const
{
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void PageWriter::Heading(const QString& text, double points)
{
    const QFont font = BodyFont(points, true);
    const double height = QFontMetricsF(font, &device_).height();
    Need(height * 2.5);  // a heading never ends a page alone
    Space(1.5);
    // Set after `Need`, because a page break there draws the footer in its own font.
    painter_.setFont(font);
    painter_.drawText(QRectF(0, y_, width_, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    y_ += height + Mm(1);
}

void PageWriter::Text(const QString& text, const QFont& font)
{
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &device_);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& line : text.split('\n')) {
        // A blank line is measured as a space, so it still takes a line's height.
        const QRectF bounds =
            metrics.boundingRect(QRectF(0, 0, width_, 1e9), Qt::TextWrapAnywhere, line.isEmpty() ? " " : line);
        Need(bounds.height());
        painter_.drawText(QRectF(0, y_, width_, bounds.height()), line, option);
        y_ += bounds.height();
    }
}

void PageWriter::Row(const QStringList& cells, const std::vector<double>& widths, bool bold,
                     const std::vector<bool>& leftAligned)
{
    const QFont font = BodyFont(7.5, bold);
    painter_.setFont(font);
    const double height = QFontMetricsF(font, &device_).height() * 1.25;
    Need(height);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    double x = 0;
    // Stops at the shorter list. Widths are shares of their sum: {2, 1, 1} on 800 pixels gives
    // columns of 400, 200 and 200.
    for (qsizetype i = 0; i < cells.size() && static_cast<size_t>(i) < widths.size(); ++i) {
        const double w = width_ * widths[static_cast<size_t>(i)] / total;
        const bool left = static_cast<size_t>(i) < leftAligned.size() && leftAligned[static_cast<size_t>(i)];
        // Either way the text keeps 1 mm from one edge of its column: the left edge when
        // left-aligned, otherwise the right.
        painter_.drawText(QRectF(left ? x + Mm(1) : x, y_, w - Mm(1), height),
                          (left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i]);
        x += w;
    }
    painter_.setPen(QPen(QColor(190, 190, 190), 0));
    painter_.drawLine(QPointF(0, y_ + height), QPointF(width_, y_ + height));
    painter_.setPen(QPen(Qt::black));
    y_ += height;
}

void PageWriter::Space(double mm)
{
    y_ += Mm(mm);
}

void PageWriter::Need(double height)
{
    // At the top of a page nothing breaks, so an item taller than the page does not leave an empty
    // one before it.
    if (y_ > 0 && y_ + height > height_) NewPage();
}

void PageWriter::NewPage()
{
    // Drawn before the page changes and `page_` is raised, so it carries the number of the page it
    // closes.
    Footer();
    device_.newPage();
    ++page_;
    y_ = 0;
}

QRectF PageWriter::Take(double height)
{
    Need(height);
    const QRectF rect(0, y_, width_, height);
    y_ += height;
    return rect;
}

void PageWriter::Footer()
{
    const QFont font = BodyFont(7.5);
    painter_.setFont(font);
    painter_.setPen(QPen(Qt::darkGray));
    // From 3 mm to 8 mm below `height_`, which fills the 8 mm the constructor set aside.
    painter_.drawText(QRectF(0, height_ + Mm(3), width_, Mm(5)), Qt::AlignLeft | Qt::AlignVCenter, footer_);
    painter_.drawText(QRectF(0, height_ + Mm(3), width_, Mm(5)), Qt::AlignRight | Qt::AlignVCenter,
                      QString("page %1").arg(page_));
    painter_.setPen(QPen(Qt::black));
}

bool PageWriter::Finish()
{
    Footer();
    return painter_.end();
}

}  // namespace quorelix

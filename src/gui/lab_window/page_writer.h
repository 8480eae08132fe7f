// A small top-to-bottom text layout on a paged device (a PDF writer or a
// printer): headings, lines that wrap, table rows in fixed columns, and a new
// page when the next item would not fit.
#pragma once

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorelix {

class PageWriter {
public:
    // Starts painting on `device`; Ok() is false when that failed.
    explicit PageWriter(QPagedPaintDevice& device, const QString& footer);
    ~PageWriter();

    bool Ok() const { return painter_.isActive(); }
    QPainter& Painter() { return painter_; }
    // The free width and the space left on the page, in device pixels.
    double Width() const { return width_; }
    double Left() const { return height_ - y_; }
    double Y() const { return y_; }
    // Device pixels for `mm` millimetres.
    double Mm(double mm) const;

    void Heading(const QString& text, double points = 13);
    // A paragraph that wraps at the page's width.
    void Text(const QString& text, const QFont& font);
    // One row of cells in columns of the given relative widths, right-aligned
    // except the columns `leftAligned` marks.
    void Row(const QStringList& cells, const std::vector<double>& widths, bool bold = false,
             const std::vector<bool>& leftAligned = {});
    void Space(double mm);
    // Moves to a new page unless `height` device pixels still fit.
    void Need(double height);
    void NewPage();
    // Reserves `height` pixels at the current place and returns the rectangle.
    QRectF Take(double height);
    QFont BodyFont(double points = 9, bool bold = false) const;
    // Closes the painter: false when the device reported a failure.
    bool Finish();

private:
    void Footer();

    QPagedPaintDevice& device_;
    QPainter painter_;
    QString footer_;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
    int page_ = 1;
};

}  // namespace quorelix

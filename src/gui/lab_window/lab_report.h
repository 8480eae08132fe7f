// The lab report: an A4 PDF with the meter and fluid, the table of readings,
// the summary, both plots and the date.
#pragma once

#include <QDate>
#include <QPagedPaintDevice>
#include <QString>
#include <vector>

#include "core/lab/lab_compute.h"
#include "core/lab/lab_sheet.h"

namespace quorelix {

struct LabReportInput {
    LabMeter meter;
    std::vector<LabRow> rows;
    LabResult result;  // ComputeLab(meter, rows)
    QDate date;
    QString title;  // the sheet's title; empty: none
    QString notes;  // the sheet's notes; empty: none
};

// False, with the reason in *error, when the file cannot be written; a file
// already there stays as it was then.
bool WriteLabReport(const LabReportInput& input, const QString& path, QString* error);

// The report on any paged device (a printer); false when painting failed.
bool PaintLabReport(const LabReportInput& input, QPagedPaintDevice& device);

}  // namespace quorelix

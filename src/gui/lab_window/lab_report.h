// The lab report: an A4 PDF with the meter and fluid, the table of readings,
// the summary, both plots and the date.
#pragma once

#include <QDate>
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
};

// False, with the reason in *error, when the file cannot be written.
bool WriteLabReport(const LabReportInput& input, const QString& path, QString* error);

}  // namespace quorelix

// The lab report to hand in: an A4 PDF. Page one has the title, author or
// group, course and date, the apparatus, the method with its equations and
// the result with its uncertainty and summary table; then the readings with
// u(C) and the deviation, the meter checks and problems, and the three plots.
#pragma once

#include <QDate>
#include <QPagedPaintDevice>
#include <QString>
#include <vector>

#include "core/lab/lab_compute.h"
#include "core/lab/lab_document.h"
#include "core/lab/lab_sheet.h"

namespace quorelix {

struct LabReportInput {
    LabDocument document;  // everything the sheet holds
    LabResult result;      // ComputeLabDocument(document)
    QDate date;
};

// False, with the reason in *error, when the file cannot be written; a file
// already there stays as it was then.
bool WriteLabReport(const LabReportInput& input, const QString& path, QString* error);

// The report on any paged device (a printer); false when painting failed.
bool PaintLabReport(const LabReportInput& input, QPagedPaintDevice& device);

}  // namespace quorelix

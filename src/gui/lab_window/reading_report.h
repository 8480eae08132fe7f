// A single reading on paper: the meter drawing, the inputs with their units,
// the results panel in its fixed-pitch font, for a gas the mass flow at its
// flowing densities, the meter checks and the date.
#pragma once

#include <QString>
#include <memory>

#include "gui/lab_window/lab_module.h"

class QTextDocument;

namespace quorelix {

// The reading as a document, for a PDF writer or a printer.
std::unique_ptr<QTextDocument> ReadingDocument(const ReadingReport& report);

// An A4 PDF; false, with the reason in *error, when it cannot be written.
bool WriteReadingPdf(const ReadingReport& report, const QString& path, QString* error);

}  // namespace quorelix

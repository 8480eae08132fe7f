// A lab sheet as a document: everything its numbers depend on. The meter and
// fluid with their units and decimal separator, the rows of readings, and the
// sheet's own title and notes. The window edits one of these; the file holds
// one (lab_document_file.h); quorelix-cli --lab computes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/lab/lab_sheet.h"

namespace quorelix {

struct LabDocument {
    LabMeter meter;            // meter, fluid, units, nu and the separator of every text
    std::vector<LabRow> rows;  // readings as typed, with meter.separator
    std::string title;         // free text; empty: none
    std::string notes;         // free text, several lines; empty: none

    bool operator==(const LabDocument&) const = default;
};

// Every number text of the document (meter entries, nu, row cells) written
// with `separator` instead of the document's; texts that are no number stay
// as typed. The document's separator becomes `separator`.
void ChangeLabSeparator(LabDocument& document, char separator);

// The main window's fluid switch on a sheet's meter: liquid writes Gamma
// 1000, gas runs the density estimate. The fluid becomes `fluid` (0 or 1).
void ChangeLabFluid(LabMeter& meter, std::int32_t fluid);

// For a gas, Gamma from Patm, T and R in their units, as the main window's
// estimate writes it after one of them changed; a liquid's meter is left as
// it is, and so is Gamma when the estimate fails (ComputeLab reports why).
void EstimateLabGasDensity(LabMeter& meter);

}  // namespace quorelix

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

// The standard uncertainties of a sheet's inputs, as typed with the sheet's
// separator; an empty text counts as exact.
struct LabUncertainties {
    std::string P;         // each manometer reading: P1 in the P1 unit, P2 in the P2 unit
    std::string volume_L;  // the collected volume, L
    std::string time_s;    // its collection time, s
    std::string Q_m3_s;    // a flow given directly as Q, m3/s
    std::string D1;        // in the meter's D1 unit
    std::string D2;        // in the meter's D2 unit

    bool operator==(const LabUncertainties&) const = default;
};

struct LabDocument {
    LabMeter meter;            // meter, fluid, units, nu and the separator of every text
    std::vector<LabRow> rows;  // readings as typed, with meter.separator
    std::string title;         // free text; empty: none
    std::string notes;         // free text, several lines; empty: none
    std::string author;        // author or group, for the report; empty: none
    std::string course;        // course, for the report; empty: none
    LabUncertainties uncertainties;
    std::string waterT;      // water temperature in the meter's T unit (unitT); empty: none
    std::string referenceC;  // a reference C for the deviations; empty: none

    bool operator==(const LabDocument&) const = default;
};

// Every number text of the document (meter entries, nu, row cells, the
// uncertainties, the water temperature and the reference C) written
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

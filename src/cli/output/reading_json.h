// One reading as one JSON object, for --format json (one reading, or one line
// of JSON Lines per sheet row):
//   {"line": 2,                                  (sheet rows only)
//    "fluid": "liquid", "decimal_separator": ".",
//    "entries": {"P1": "323", ...},              the texts given, as given
//    "units": {"P1": "mmH2O", ...},              every selector's unit
//    "solved": {"entry": "P1", "text": "..."},   (--solve only)
//    "results": {"A1_m2": 0.000531, ...},        the report's numbers under the
//                                                sheet's column names; null for
//                                                +NAN and the like; for a gas
//                                                also "m_dot_kg_s" and
//                                                "V1_at_inlet_density_m_s"
//    "boxes": ["C: '0.9' is not ..."],           as on standard error
//    "checks": [{"check": "InletDiameter", "passed": false,
//                "brief": "...", "message": "..."}],
//    "note": "mass flow through the meter ...",  the "note:" line's text (a gas
//                                                with those two results only)
//    "error": "..." or null,                     the sheet's error cell
//    "status": 0}                                the reading's exit status
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output/flowing_columns.h"
#include "cli/output/result_columns.h"
#include "cli/reading/reading.h"
#include "core/checks/meter_checks.h"

namespace quorelix::cli {

struct ReadingJsonInput {
    long line = 0;  // the sheet row's line; 0: one reading
    const Reading* reading = nullptr;
    const std::vector<std::string>* panel = nullptr;  // nullptr: nothing computed (a bad row)
    const ResultValueArray* values = nullptr;         // the panel's values, when there is no panel (a sheet row)
    const FlowingValueArray* flowing = nullptr;       // the flowing-mass cells; nullptr or empty: none
    const std::vector<CheckResult>* checks = nullptr;
    const std::vector<std::string>* boxes = nullptr;
    std::string_view error;
    std::string_view solvedEntry;  // empty: no --solve
    std::string_view solvedText;
    int status = 0;
};

// The object on one line, without a line end.
std::string ReadingJson(const ReadingJsonInput& input);

// The "note:" line's text of the flowing-mass cells (standard error, JSON);
// empty when they are empty.
std::string FlowingNoteText(const FlowingValueArray& flowing);

}  // namespace quorelix::cli

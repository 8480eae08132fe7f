// quorelix-cli --lab: a lab sheet computed for its meter. A lab sheet file
// (lab_document_file.h) carries its own meter, fluid, units, nu and decimal
// separator; a CSV sheet takes them from the options, but for the pressure
// units its header may give ("P1 (mmHg)"), and its uncertainties, water
// temperature and reference C from the options too. The rows go to `out` as
// CSV (the typed columns, then dh_m, sqrt_dh, Q_theory_m3_s, Q_measured_m3_s,
// C, u_C, deviation_pct with a reference C, V2_m_s, Re_inlet, Re_throat,
// checks, error), the summary to `err`, one item a line.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/command_line.h"
#include "cli/reading/reading.h"

namespace quorelix::cli {

// What the command line says about the meter.
struct LabOptions {
    Reading meter;                       // entries, units and fluid given, and the separator to use
    bool fluidGiven = false;             // --fluid was given (meter.fluid is 0 otherwise too)
    bool separatorGiven = false;         // --decimal-separator was given
    std::optional<std::string_view> nu;  // --nu
    LabTexts texts;                      // --u-P ... --reference-C
    std::optional<char> delimiter;       // --delimiter (a CSV sheet's)
};

// Exit status: 0 when every row was computed without an error, 1 when a row
// or the meter has one, 2 when the sheet cannot be read or an option
// contradicts what the sheet gives (a message naming the sheet goes to
// `err`; nothing goes to `out`). `text` is the whole sheet, `name` names it.
int RunLab(std::string_view text, std::string_view name, const LabOptions& options, std::FILE* out, std::FILE* err);

}  // namespace quorelix::cli

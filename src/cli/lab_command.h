// quorelix-cli --lab: a lab sheet computed for the meter given by options.
// The rows go to `out` as CSV (the input columns, then dh_m, sqrt_dh,
// Q_theory_m3_s, Q_measured_m3_s, C, V2_m_s, Re_inlet, Re_throat, checks,
// error), the summary to `err`, one item a line.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/reading.h"
#include "core/csv/csv_reader.h"

namespace quorelix::cli {

// Exit status: 0 when every row was computed without an error, 1 when a row
// or the meter has one, 2 when the sheet cannot be read (a message with its
// line number goes to `err`; nothing goes to `out`).
int RunLab(CsvReader& reader, std::string_view name, const Reading& meter, std::optional<std::string_view> nu,
           std::FILE* out, std::FILE* err);

}  // namespace quorelix::cli

// A computed lab sheet as text, every number in hexadecimal, so that two
// results compare equal only when they are the same bit for bit: each row's
// quantities, checks and messages, the summary and the meter's errors.
#pragma once

#include <charconv>
#include <optional>
#include <string>

#include "core/lab/lab_compute.h"

namespace quorelix::testing {

// With no precision given, to_chars writes as many hex digits as the value needs to be read back
// exactly, and it ignores the locale.
inline std::string HexNumber(long double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::hex).ptr;
    return std::string(buffer, end);
}

// Widening a double to long double is exact, so no bit is lost. A lone minus sign marks an absent
// value, which no number prints as.
inline std::string HexNumber(const std::optional<double>& value)
{
    return value ? HexNumber(static_cast<long double>(*value)) : std::string("-");
}

inline std::string LabResultText(const LabResult& result)
{
    std::string text;
    auto add = [&text](const std::string& part) { (text += part) += ' '; };
    for (const LabRowResult& row : result.rows) {
        // The blank flag wins over used, so a row with both set reads as blank.
        add(row.blank ? "blank" : row.used ? "used" : "left-out");
        // Absent quantities still add their dash, so each value keeps its place in the row.
        for (const auto* value : {&row.dh, &row.sqrtDh, &row.Qtheory, &row.Qmeasured, &row.C, &row.uC,
                                  &row.deviationPercent, &row.V2, &row.ReInlet, &row.ReThroat})
            add(HexNumber(*value));
        // Adds nothing when absent, so a result with these figures differs from one without them.
        if (row.flowingMass)
            add(HexNumber(static_cast<long double>(row.flowingMass->massFlow)) +
                HexNumber(static_cast<long double>(row.flowingMass->inletVelocity)));
        // The id goes in as its number and the sign after it is the verdict: a passed check with
        // id 2 starts with 2+.
        for (const CheckResult& check : row.checks)
            add(std::to_string(static_cast<int>(check.id)) + (check.passed ? "+" : "-") + HexNumber(check.value) +
                HexNumber(check.lower) + HexNumber(check.upper) + check.message);
        add(row.ErrorText());
        text += '\n';
    }
    const LabSummary& s = result.summary;
    add(std::to_string(s.rowsUsed));
    for (const auto* value : {&s.meanC, &s.sdC, &s.ciLow, &s.ciHigh, &s.cThroughOrigin, &s.n, &s.K, &s.R2, &s.uMeanC,
                              &s.UMeanC, &s.meanDeviationPercent})
        add(HexNumber(*value));
    for (const auto& [name, share] : s.budget) add(name + HexNumber(static_cast<long double>(share)));
    for (const std::string& error : result.meterErrors) add(error);
    // The water is represented by its kinematic viscosity alone.
    if (result.water) add(HexNumber(static_cast<long double>(result.water->kinematicViscosity_m2_s)));
    return text;
}

}  // namespace quorelix::testing

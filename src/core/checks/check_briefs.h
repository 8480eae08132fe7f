// Numbers as the meter checks' texts show them, and the brief of a failed
// check, which the one-line summary, the list and a sheet's "checks" cell
// all quote. Internal to core/checks.
#pragma once

#include <string>

#include "core/checks/check_decisions.h"

namespace quorelix {

// Three significant digits, or all integer digits of a number below 10^7
// (1150 mm, not 1.15E3).
std::string CheckNumber(double value, char separator);

// The same with more digits when needed to tell the value from `other` (a
// limit or the value it is compared with), when `other` is finite.
std::string CheckNumber(double value, char separator, double other);

// The words of a range check's texts ("D1 = 26 mm below 50 mm", "β = 0.6
// within 0.3 – 0.75"), for DiameterRatio, InletDiameter and InletReynolds.
struct RangeWords {
    const char* named;  // "D1 = "
    const char* unit;   // " mm"
    const char* below;  // " mm below "
    const char* above;  // " mm above "
};
const RangeWords& RangeWordsOf(CheckId id);

// Appends the brief of a failed check ("β = 0.82 above 0.75").
void AppendFailedBrief(const CheckDecision& decision, char separator, std::string& out);

}  // namespace quorelix

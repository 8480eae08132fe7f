// quorelix-cli's exit statuses, and which of two is the worse (a sheet exits
// with its worst row's).
#pragma once

namespace quorelix::cli {

inline constexpr int kStatusCalculated = 0;  // Calculate ran to its end, no math report
inline constexpr int kStatusStopped = 1;     // an error stopped Calculate, a bad row, no solution
inline constexpr int kStatusUsage = 2;       // a usage mistake or a malformed sheet
inline constexpr int kStatusMathReport = 3;  // Calculate went on after a math report (sqrt: DOMAIN error)

// From better to worse: 0, 3, 1, 2. A row that could not be calculated is
// worse than one with a not-a-number result; a malformed sheet is the worst.
constexpr int WorseStatus(int a, int b)
{
    auto rank = [](int status) {
        switch (status) {
            case kStatusCalculated:
                return 0;
            case kStatusMathReport:
                return 1;
            case kStatusStopped:
                return 2;
            default:
                return 3;
        }
    };
    return rank(b) > rank(a) ? b : a;
}

}  // namespace quorelix::cli

// Statistics of a lab sheet: the discharge coefficient's mean, spread and
// confidence interval, C through the origin and the power-law fit Q = K dh^n.
// Plain functions on plain numbers; undefined results are nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quorelix {

// The rows a summary is made from (the used rows of a sheet).
struct LabPoint {
    double dh = 0;         // m, > 0
    double Qtheory = 0;    // m3/s, > 0
    double Qmeasured = 0;  // m3/s, > 0
};

struct LabSummary {
    std::size_t rowsUsed = 0;
    std::optional<double> meanC;           // one row or more
    std::optional<double> sdC;             // sample standard deviation (n - 1), two rows or more
    std::optional<double> ciLow, ciHigh;   // 95 % interval of the mean, Student t, two rows or more
    std::optional<double> cThroughOrigin;  // least squares of Q = C Q_theory through the origin
    std::optional<double> n, K, R2;        // Q = K dh^n on the logarithms; two distinct dh or more

    // Filled by ComputeLabDocument (lab_sheet_result.h):
    std::optional<double> uMeanC;                        // standard uncertainty of meanC
    std::optional<double> UMeanC;                        // expanded uncertainty, k = 2
    std::vector<std::pair<std::string, double>> budget;  // each part's share of uMeanC², 0 ... 1
    std::optional<double> meanDeviationPercent;          // (meanC - reference C) / reference C * 100
};

LabSummary Summarize(std::span<const LabPoint> points);

// The two-sided 95 % quantile of Student's t with `df` degrees of freedom
// (df >= 1): tabulated to 30, an asymptotic expansion beyond.
double StudentT975(std::size_t df);

// A number as the sheet shows it: 6 significant digits, `separator` as mark.
std::string LabNumberText(double value, char separator);

// The summary one item a line, as the command line prints it and the window
// may show it: "rows used N", "mean C x", "sd C x", "C 95% CI lo hi" (each
// bound "undefined" alone when there is none),
// "C through origin x", "power law n x K x R2 x"; "undefined" for nothing.
std::vector<std::string> LabSummaryLines(const LabSummary& summary, char separator);

// The mean with its expanded uncertainty, as the window and the report head
// the summary with it: "C = 0.9560 ± 0.0145 (k = 2)", four decimals, the
// separator given; "C = 0.9560" without an uncertainty, empty without a mean.
std::string LabMeanCText(const LabSummary& summary, char separator);

// The summary as a small table, as the window and the report show it: a
// symbol, its value ("undefined" for nothing), its unit and what it is. The
// statistics, then u(C̄) and U; the deviation of C̄ from the reference C only
// when the sheet has one. The water's properties are LabWaterItems
// (lab_sheet_result.h).
struct LabSummaryItem {
    std::string symbol;   // "C̄"
    std::string value;    // "0.981234", "0.97 … 0.99" for the interval
    std::string unit;     // "" when it has none
    std::string meaning;  // "mean discharge coefficient"
};
std::vector<LabSummaryItem> LabSummaryItems(const LabSummary& summary, char separator);

}  // namespace quorelix

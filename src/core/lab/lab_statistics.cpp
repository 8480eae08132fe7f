// Mean, spread, interval and the two fits, in extended precision. A result
// that needs more points than there are, or a divisor that is zero, is left
// undefined.
#include "core/lab/lab_statistics.h"

#include <array>
#include <cmath>

#include "core/flow/report_line.h"
#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"
#include "core/numeric/number_writer.h"

namespace quorelix {
namespace {

// t(0.975, df) for df = 1 ... 30.
constexpr std::array<double, 30> kT975 = {
    12.706204736174698, 4.302652729749464,  3.182446305283708,  2.7764451051977934, 2.570581835636314,
    2.4469118511449692, 2.3646242515927844, 2.306004135204168,  2.2621571628540993, 2.2281388519862744,
    2.200985160082949,  2.1788128296672284, 2.1603686564627926, 2.1447866879169273, 2.131449545559323,
    2.1199052992210112, 2.1098155778331806, 2.1009220402409597, 2.093024054408263,  2.0859634472658364,
    2.0796138447276626, 2.0738730679040147, 2.0686576104190406, 2.0638985616280205, 2.059538552753294,
    2.055529438642871,  2.0518305164802833, 2.048407141795244,  2.045229642132703,  2.0422724563012373};

// The finiteness test is made on the extended value before it is narrowed, so a NaN or an infinity
// from any formula below becomes an empty optional instead of a number on the sheet.
std::optional<double> Defined(Extended value)
{
    if (!IsFinite(value)) return std::nullopt;
    return static_cast<double>(value);
}

}  // namespace

// Summarize passes n - 1, so its two-row minimum keeps df at 1 or more; a direct call with 0 gets
// NaN.
double StudentT975(std::size_t df)
{
    if (df == 0) return NAN;
    // The table starts at df = 1, hence the shift by one: five rows give df = 4, which reads
    // kT975[3] = 2.776.
    if (df <= kT975.size()) return kT975[df - 1];
    // Cornish-Fisher expansion around the normal quantile; beyond 30 degrees
    // of freedom it is within 1e-7 of the exact value.
    const Extended z = QUORELIX_EXTENDED_CONSTANT(1.959963984540054L, 16383, 0xFAE0198F77FC1E38u);
    const Extended v = Extended(df);
    const Extended z2 = z * z;
    const Extended g1 = (z2 + 1) * z / 4;
    const Extended g2 = ((5 * z2 + 16) * z2 + 3) * z / 96;
    const Extended g3 = (((3 * z2 + 19) * z2 + 17) * z2 - 15) * z / 384;
    const Extended g4 = ((((79 * z2 + 776) * z2 + 1482) * z2 - 1920) * z2 - 945) * z / 92160;
    return static_cast<double>(z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v));
}

// Works in stages that need progressively more data, each returning early with the later fields
// still empty: no rows, one row, then two rows or more with differing dh. The uncertainty, budget
// and deviation fields are not touched here.
LabSummary Summarize(std::span<const LabPoint> points)
{
    LabSummary summary;
    const std::size_t n = points.size();
    summary.rowsUsed = n;
    if (n == 0) return summary;

    Extended sumC = 0;
    Extended sumQQ = 0;
    Extended sumTT = 0;
    for (const LabPoint& p : points) {
        // Converting the numerator first makes the division run in extended precision rather than
        // in double.
        sumC += Extended(p.Qmeasured) / p.Qtheory;
        sumQQ += Extended(p.Qmeasured) * p.Qtheory;
        sumTT += Extended(p.Qtheory) * p.Qtheory;
    }
    // This mean weights every row equally, while the fit through the origin favours large flows.
    // With measured/theoretical flows 1/2 and 3/4 the mean is 0.625, but the fit gives (2 + 12) /
    // (4 + 16) = 0.7.
    const Extended mean = sumC / n;
    summary.meanC = Defined(mean);
    if (sumTT > 0) summary.cThroughOrigin = Defined(sumQQ / sumTT);
    if (n < 2) return summary;

    // A second pass is needed because the deviations are taken from the finished mean.
    Extended squares = 0;
    for (const LabPoint& p : points) {
        const Extended d = Extended(p.Qmeasured) / p.Qtheory - mean;
        squares += d * d;
    }
    const Extended sd = Sqrt(squares / (n - 1));
    summary.sdC = Defined(sd);
    // Half the interval's width: for five rows, 2.776 · sd / √5, about 1.24 sd.
    const Extended half = StudentT975(n - 1) * sd / Sqrt(Extended(n));
    summary.ciLow = Defined(mean - half);
    summary.ciHigh = Defined(mean + half);

    // ln Q = ln K + n ln dh, by least squares.
    Extended mx = 0;
    Extended my = 0;
    // The logarithms rely on LabPoint's rule that dh and Qmeasured are above zero.
    for (const LabPoint& p : points) {
        mx += Log(Extended(p.dh));
        my += Log(Extended(p.Qmeasured));
    }
    mx /= n;
    my /= n;
    Extended sxx = 0;
    Extended sxy = 0;
    Extended syy = 0;
    for (const LabPoint& p : points) {
        const Extended dx = Log(Extended(p.dh)) - mx;
        const Extended dy = Log(Extended(p.Qmeasured)) - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    // Written as a negation so that a NaN also stops here, before the division.
    if (!(sxx > 0)) return summary;  // every dh the same: no slope
    const Extended slope = sxy / sxx;
    summary.n = Defined(slope);
    // The fitted line passes through the mean point (mx, my), which gives ln K. For dh 1 and 4
    // with Q 2 and 4, the slope is ln 2 / ln 4 = 0.5 and K = 2.
    summary.K = Defined(Exp(my - slope * mx));
    // When every flow is the same, syy is zero and R2 would be 0/0; n and K are still given.
    if (syy > 0) {
        // For a least-squares line this equals the sum of squared residuals, so no further pass
        // over the points is needed.
        const Extended residual = syy - slope * sxy;
        summary.R2 = Defined(1 - residual / syy);
    }
    return summary;
}

std::string LabNumberText(double value, char separator)
{
    return NumberToText(value, 6, separator);
}

std::vector<std::string> LabSummaryLines(const LabSummary& summary, char separator)
{
    auto text = [separator](const std::optional<double>& value) {
        // Tests presence, not value: a result of zero is printed as a number.
        return value ? LabNumberText(*value, separator) : std::string("undefined");
    };
    std::vector<std::string> lines;
    lines.push_back("rows used " + NumberToText(Extended(summary.rowsUsed), 15, separator));
    lines.push_back("mean C " + text(summary.meanC));
    lines.push_back("sd C " + text(summary.sdC));
    lines.push_back("C 95% CI " + text(summary.ciLow) + " " + text(summary.ciHigh));
    lines.push_back("C through origin " + text(summary.cThroughOrigin));
    lines.push_back("power law n " + text(summary.n) + " K " + text(summary.K) + " R2 " + text(summary.R2));
    return lines;
}

std::string LabMeanCText(const LabSummary& summary, char separator)
{
    if (!summary.meanC) return {};
    auto fixed = [separator](double value) {
        std::string text = FormatFixed(value, 0, 4);
        // FormatFixed's point is replaced afterwards, so the text follows the caller's separator.
        for (char& c : text)
            if (c == '.') c = separator;
        return text;
    };
    std::string text = "C = " + fixed(*summary.meanC);
    // Summarize leaves UMeanC empty, so its summary alone gives only the "C = ..." part.
    if (summary.UMeanC) text += " ± " + fixed(*summary.UMeanC) + " (k = 2)";
    return text;
}

std::vector<LabSummaryItem> LabSummaryItems(const LabSummary& summary, char separator)
{
    auto text = [separator](const std::optional<double>& value) {
        return value ? LabNumberText(*value, separator) : std::string("undefined");
    };
    // Unlike LabSummaryLines, which writes each bound separately, the table shows a single
    // "undefined" unless both bounds exist.
    const std::string interval =
        summary.ciLow && summary.ciHigh ? text(summary.ciLow) + " … " + text(summary.ciHigh) : std::string("undefined");
    std::vector<LabSummaryItem> items = {
        {"N", NumberToText(Extended(summary.rowsUsed), 15, separator), "", "rows used"},
        {"C̄", text(summary.meanC), "", "mean discharge coefficient"},
        {"s(C)", text(summary.sdC), "", "sample standard deviation of C"},
        {"95 % CI", interval, "", "95 % interval of the mean C (Student t)"},
        {"C₀", text(summary.cThroughOrigin), "", "C through the origin: Q = C₀·Q_th by least squares"},
        {"n", text(summary.n), "", "power law Q = K·Δhⁿ: exponent"},
        {"K", text(summary.K), "m³/s per mⁿ", "power law Q = K·Δhⁿ: coefficient"},
        {"R²", text(summary.R2), "", "power law: coefficient of determination"},
        {"u(C̄)", text(summary.uMeanC), "", "standard uncertainty of C̄: readings' spread and the diameters"},
        {"U", text(summary.UMeanC), "", "expanded uncertainty of C̄, k = 2 (about 95 %)"},
    };
    // Appended last, so the ten items above keep their positions whether or not there is a
    // deviation.
    if (summary.meanDeviationPercent)
        items.push_back({"ΔC̄", text(summary.meanDeviationPercent), "%", "deviation of C̄ from the reference C"});
    return items;
}

}  // namespace quorelix

// The meter checks without their texts: which checks apply to a reading, in
// their fixed order, and how each came out. RunMeterChecks (every text, for
// the window, the lab and JSON) and AppendFailedBriefs (a sheet's "checks"
// cell, on every row) both decide here, so they cannot disagree. Every
// quantity is checked for being finite (and a divisor for being non-zero)
// before it is used, so no check can raise a floating-point fault of its own;
// a check that cannot be made is left out. Internal to core/checks.
#pragma once

#include <cmath>
#include <optional>

#include "core/checks/meter_checks.h"

namespace quorelix {

// The classical venturi tube's ranges in ISO 5167-4.
inline constexpr double kBetaLow = 0.3;
inline constexpr double kBetaHigh = 0.75;
inline constexpr double kInletLowMm = 50;
inline constexpr double kInletHighMm = 1200;
inline constexpr double kReynoldsLow = 2e5;
inline constexpr double kReynoldsHigh = 2e6;
// The lowest p2/p1 of the standard's expansibility equation.
inline constexpr double kRatioLow = 0.75;

// How one check came out; the numbers are those of CheckResult. A plain
// aggregate, filled whole by Decided or Range: a sheet makes one per check
// and row.
struct CheckDecision {
    CheckId id;
    bool passed;
    bool belowRange;  // a range check failed below its lower limit (else above its upper)
    bool hasLower;    // the limits it was compared with, where it has them
    bool hasUpper;
    double value;
    double lower;
    double upper;
    double soundSpeed;  // ThroatMach: the speed of sound at the throat, m/s
};

namespace check_rules {

// Entries are stored in single precision, so a value typed exactly at a limit
// ("100" mm and "75" mm for beta 0.75) arrives a few parts in 10^8 off it. A
// value this close to a limit counts as being at the limit.
inline constexpr double kAtLimit = 1e-6;

inline bool Below(double value, double limit)
{
    return value < limit - std::fabs(limit) * kAtLimit;
}

inline bool Above(double value, double limit)
{
    return value > limit + std::fabs(limit) * kAtLimit;
}

inline bool Finite(double value)
{
    return std::isfinite(value);
}

inline constexpr double kNoLimit = 0;  // stands for a limit a check does not have

// A check's outcome and the limits it was compared with; kNoLimit and false
// where it has none.
inline CheckDecision Decided(CheckId id, bool passed, double value, bool hasLower, double lower, bool hasUpper,
                             double upper)
{
    return CheckDecision{id, passed, false, hasLower, hasUpper, value, lower, upper, 0};
}

// A value against a range [low, high]: passed, or below or above it.
inline CheckDecision Range(CheckId id, double value, double low, double high)
{
    const bool below = Below(value, low);
    return CheckDecision{id, !below && !Above(value, high), below, true, true, value, low, high, 0};
}

// p2/p1 of the absolute pressures as the gas computation forms them; nothing
// when the inlet's is not positive or either is beyond the single range.
std::optional<double> AbsoluteRatio(const MeterCheckInput& in);

// The throat chokes at p2/p1 = (2/(k+1))^(k/(k-1)) or below (k > 1).
CheckDecision Choked(double ratio, double k);

// The throat Mach number, when V2, k, R and T allow it.
std::optional<CheckDecision> ThroatMach(const MeterCheckInput& in, double ratio);

}  // namespace check_rules

// Decides every check that applies to `in`, in the order of CheckId, and
// hands each decision to `visit`. `notes`: also the informative checks (the
// throat Mach number), which never fail and so never change the failed
// checks' briefs. Inline, so that a caller that wants only the failed checks
// builds nothing for the others.
template <class Visit>
void DecideMeterChecks(const MeterCheckInput& in, bool notes, Visit&& visit)
{
    using namespace check_rules;
    const bool diameters = Finite(in.D1) && Finite(in.D2);
    if (diameters)
        visit(Decided(CheckId::ThroatNotSmaller, !(in.D2 >= in.D1), in.D2 * 1000, false, kNoLimit, true, in.D1 * 1000));
    if (Finite(in.P1) && Finite(in.P2))
        visit(Decided(CheckId::PressureReversed, !(in.P2 > in.P1), in.P2, false, kNoLimit, true, in.P1));
    if (diameters && in.D1 > 0) visit(Range(CheckId::DiameterRatio, in.D2 / in.D1, kBetaLow, kBetaHigh));
    if (Finite(in.D1)) visit(Range(CheckId::InletDiameter, in.D1 * 1000, kInletLowMm, kInletHighMm));
    if (in.gas && Finite(in.Patm)) {
        if (const std::optional<double> ratio = AbsoluteRatio(in)) {
            visit(Decided(CheckId::PressureRatio, !Below(*ratio, kRatioLow), *ratio, true, kRatioLow, false, kNoLimit));
            if (in.k > 1 && Finite(in.k)) visit(Choked(*ratio, in.k));
            if (notes)
                if (const std::optional<CheckDecision> mach = ThroatMach(in, *ratio)) visit(*mach);
        }
    }
    if (in.nu && *in.nu > 0 && Finite(*in.nu) && in.V1 && Finite(*in.V1) && Finite(in.D1)) {
        const double re = *in.V1 * in.D1 / *in.nu;
        if (Finite(re)) visit(Range(CheckId::InletReynolds, re, kReynoldsLow, kReynoldsHigh));
    }
}

}  // namespace quorelix

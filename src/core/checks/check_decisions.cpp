// The gas checks' decisions that need more than a comparison.
#include "core/checks/check_decisions.h"

#include <cfloat>

#include "core/flow/constants.h"
#include "core/numeric/extended.h"

namespace quorelix::check_rules {

// Formed as the gas computation forms it: each gauge reading plus Patm,
// converted to kgf/m2 and stored in single precision, then the quotient.
std::optional<double> AbsoluteRatio(const MeterCheckInput& in)
{
    const Extended a1 = (Extended(in.P1) + in.Patm) * kPressureFactor;
    const Extended a2 = (Extended(in.P2) + in.Patm) * kPressureFactor;
    if (!IsFinite(a1) || !IsFinite(a2) || Abs(a1) > FLT_MAX || Abs(a2) > FLT_MAX) return std::nullopt;
    const float p1 = static_cast<float>(a1);
    const float p2 = static_cast<float>(a2);
    if (!(p1 > 0)) return std::nullopt;
    return static_cast<double>(Extended(p2) / p1);
}

namespace {

// The critical pressure ratio (2 / (k + 1))^(k / (k - 1)). The rows of a
// sheet nearly all share k, so the last one's is kept.
double CriticalRatio(double k)
{
    thread_local double lastK = 0;  // no k > 1 checked
    thread_local double last = 0;
    if (k != lastK) {
        last = std::pow(2 / (k + 1), k / (k - 1));
        lastK = k;
    }
    return last;
}

}  // namespace

CheckDecision Choked(double ratio, double k)
{
    const double critical = CriticalRatio(k);
    return Decided(CheckId::Choked, Above(ratio, critical), ratio, true, critical, false, kNoLimit);
}

// V2 over the speed of sound at the throat, whose temperature follows from
// the inlet's by the isentropic relation T2 = T r^((k-1)/k).
std::optional<CheckDecision> ThroatMach(const MeterCheckInput& in, double ratio)
{
    if (!in.V2 || !Finite(*in.V2) || !(in.k > 1) || !Finite(in.k) || !(in.R > 0) || !Finite(in.R) || !(in.T > 0) ||
        !Finite(in.T) || !(ratio > 0))
        return std::nullopt;
    const double t2 = in.T * std::pow(ratio, (in.k - 1) / in.k);
    const double sound = std::sqrt(in.k * in.R * t2);
    if (!Finite(sound) || !(sound > 0)) return std::nullopt;
    CheckDecision decision = Decided(CheckId::ThroatMach, true, *in.V2 / sound, false, kNoLimit, false, kNoLimit);
    decision.soundSpeed = sound;
    return decision;
}

}  // namespace quorelix::check_rules

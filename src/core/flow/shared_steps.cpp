// The step shared by the liquid and gas computations.
#include "core/flow/shared_steps.h"

#include "core/errors/errors.h"
#include "core/flow/constants.h"
#include "core/numeric/extended.h"
#include "core/state/calc_state.h"

namespace quorelix {

void StoreAreasAndHeads()
{
    TCalcState& s = CalcState;
    // The circle's area, pi D² / 4: a diameter of 0.1 gives about 0.007854.
    s.A1 = Computing("A1", [&] { return (Ext(kPi) * s.D1 * s.D1 * Extended(0.25)).ToSingle(); });
    s.A2 = Computing("A2", [&] { return (Ext(kPi) * s.D2 * s.D2 * Extended(0.25)).ToSingle(); });
    // Must run before the callers rescale P1 and P2 in place, or the heads would come from the
    // converted pressures.
    s.H1 = Computing("H1", [&] { return (Ext(s.P1) / s.Gamma).ToSingle(); });
    s.H2 = Computing("H2", [&] { return (Ext(s.P2) / s.Gamma).ToSingle(); });
}

}  // namespace quorelix

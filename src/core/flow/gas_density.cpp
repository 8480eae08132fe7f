// Local gas density and the fluid switch.
#include "core/flow/gas_density.h"

#include "core/errors/errors.h"
#include "core/flow/calculate.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/state/calc_state.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"

namespace quorelix {

void EstimateGasDensity(FormView& view)
{
    TCalcState& s = CalcState;
    if (const GasDensityStores* known = view.RepeatedDensityEstimate()) {
        s.Patm = known->Patm;
        s.T = known->T;
        s.R = known->R;
        s.ro = known->ro;
        return;
    }
    const char separator = view.DecimalSeparator();
    // A Patm or R text that is no number counts as 0 here; Calculate reports it.
    s.Patm = ConvertedEntry(Entry::Patm, TextToNumberOr(view.EntryText(Entry::Patm), 0, separator));
    s.T = Computing("T", [&] { return ConvertedEntry(Entry::T, TextToNumber(view.EntryText(Entry::T), separator)); });
    s.R = ConvertedEntry(Entry::R, TextToNumberOr(view.EntryText(Entry::R), 0, separator));
    view.SetEntryText(Entry::Gamma, NumberToText(StoreLocalDensity(), kGammaDigits, separator));
}

Extended StoreLocalDensity()
{
    TCalcState& s = CalcState;
    s.ro = Computing("ro", [&] { return (Ext(s.Patm) / s.R / s.T * 10).ToSingle(); });
    const Ext gamma = Computing("Gamma", [&] {
        return Ext(s.ro) * UnitFactor(WeightFactors, idx_Sg) / UnitFactor(WeightFactors, kWorkingWeightUnit);
    });
    return gamma.value();
}

void ChangeFluid(FormView& view, int position)
{
    idx_fluid = position;
    if (idx_fluid == 0) {
        view.SetEntryText(Entry::Gamma, "1000");
        view.EnableFluidControls(false);
    } else {
        // The gas rows are enabled first: when the estimate fails on a T or R
        // left in them, the user can still reach and correct those fields.
        view.EnableFluidControls(true);
        EstimateGasDensity(view);
    }
}

}  // namespace quorelix

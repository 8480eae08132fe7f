// Local gas density and the fluid switch.
#include "core/flow/gas_density.h"

#include "core/platform/errors.h"
#include "core/platform/extended.h"
#include "core/state/calc_state.h"
#include "core/units/number_text.h"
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

    s.Patm = Computing("Patm", [&] {
        std::string copy;
        const long double patm = TextToNumberOr(view.EntryTextView(Entry::Patm, copy), 0, separator);
        return checked::ToSingle(ApplyFactorRule(patm, PressureFactors, idx_Pa, kWorkingPressureUnit));
    });

    s.T = Computing("T", [&] {
        std::string copy;
        const long double t = TextToNumber(view.EntryTextView(Entry::T, copy), separator);
        return checked::ToSingle(ConvertTemperature(checked::ToDouble(t), idx_T, kWorkingTemperatureScale));
    });

    s.R = Computing("R", [&] {
        std::string copy;
        return checked::ToSingle(TextToNumberOr(view.EntryTextView(Entry::R, copy), 0, separator));
    });
    s.ro = Computing("ro", [&] { return (Ext(s.Patm) / s.R / s.T * 10).ToSingle(); });

    const Ext gamma = Computing("Gamma", [&] {
        return Ext(s.ro) * UnitFactor(WeightFactors, idx_Sg) / UnitFactor(WeightFactors, kWorkingWeightUnit);
    });
    view.SetEntryText(Entry::Gamma, NumberToText(gamma.value(), 15, separator));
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

// The gas's local density from Patm, T and R by the ideal-gas law, written
// into the Gamma field as the gas's specific weight; and the liquid/gas switch.
#pragma once

#include "core/numeric/extended.h"
#include "core/state/form_view.h"

namespace quorelix {

// Stores Patm (mmH2O), T (K), R and ro = Patm / R / T * 10, then writes ro in
// the unit idx_Sg names into the Gamma field with 15 significant digits.
void EstimateGasDensity(FormView& view);

// The significant digits of the Gamma text the estimate writes.
inline constexpr int kGammaDigits = 15;

// The estimate's last step, from the Patm, T and R it stored: stores ro and
// returns it as a specific weight in the unit idx_Sg names (what the Gamma
// text is written from).
Extended StoreLocalDensity();

// The fluid selector's change: `position` 0 is liquid, anything else gas.
void ChangeFluid(FormView& view, int position);

}  // namespace quorelix

// The Calculate command: reads and converts the ten entries into CalcState,
// echoes them ("Predictions:") and appends the liquid or gas results ("Goals:").
#pragma once

#include <optional>

#include "core/state/calc_state.h"
#include "core/state/form_view.h"

namespace quorelix {

// `converted`, when given, receives a copy of CalcState as soon as every entry
// is converted into the working units (before the fluid computation rewrites
// P1 and P2): the values the meter checks compare. An entry that cannot be
// read stops Calculate before that copy, which then stays empty.
void Calculate(FormView& view, std::optional<TCalcState>* converted = nullptr);

}  // namespace quorelix

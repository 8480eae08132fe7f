// The Calculate command: reads and converts the ten entries into CalcState,
// echoes them ("Predictions:") and appends the liquid or gas results ("Goals:").
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

void Calculate(FormView& view);

}  // namespace quorelix

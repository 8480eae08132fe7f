// Conversion between the four temperature scales: 1 Celsius, 2 Fahrenheit,
// 3 kelvin, 4 Rankine.
#pragma once

#include "core/numeric/extended.h"

namespace quorelix {

// `value` re-expressed from scale `from` in scale `to`, in extended precision,
// each step rounded in turn: 9/5 is applied as *9 then *0.2 and 5/9 as *5 then
// *(1/9). A scale outside 1..4 gives 0.
Extended ConvertTemperature(double value, int from, int to);

}  // namespace quorelix

// Constants of the flow formulas, held at the precision the formulas use.
#pragma once

#include "core/numeric/extended.h"

namespace quorelix {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kHeadToVelocity = 19.62;  // 2 * 9.81
// 1 / 1.01974 (the double nearest 1.01974), rounded to extended precision:
// mmH2O to kgf/m2.
inline constexpr Extended kPressureFactor =
    QUORELIX_EXTENDED_CONSTANT(0.98064212446309834955L, 16382, 0xFB0B5CBDA622D497u);

}  // namespace quorelix

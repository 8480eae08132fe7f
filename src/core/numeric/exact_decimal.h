// The exact conversions between decimal text and the extended type, one for
// each implementation of the type: what the number reader's and writer's
// fast ways cannot do in a few exact operations.
#pragma once

#include <optional>
#include <string>

#include "core/numeric/extended.h"

namespace quorelix {

// The extended value nearest a text "[-]digits.digits[e[-]digits]", halves to
// even, denormals included; nothing beyond the extended range.
std::optional<Extended> NearestExtended(const std::string& text);

}  // namespace quorelix

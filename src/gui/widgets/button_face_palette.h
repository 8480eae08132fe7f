// The windows' face in the desktop's button-face colour, as the classic look
// has it, with every other colour the desktop's own: text, disabled text and
// frames stay readable under a light palette and a dark one.
#pragma once

#include <QPalette>

namespace quorelix {

// `desktop` with its window colour, in every colour group, that of its buttons.
QPalette ButtonFacePalette(const QPalette& desktop);

}  // namespace quorelix

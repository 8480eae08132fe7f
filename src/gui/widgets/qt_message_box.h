// Shows the program's message boxes as modal Qt message boxes.
#pragma once

namespace quorelix {

void InstallQtMessageBoxes();

}  // namespace quorelix

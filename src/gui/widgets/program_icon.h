// The program's icon for its windows, rendered at build time from the icon the
// desktop menu shows; every call gives the same icon, read once.
#pragma once

#include <QIcon>

namespace quorelix {

QIcon ProgramIcon();

}  // namespace quorelix

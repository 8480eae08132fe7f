// The program's icon for its windows, rendered at build time from the icon the
// desktop menu shows.
#pragma once

#include <QIcon>

namespace quorelix {

// The same icon, shared, on every call.
QIcon ProgramIcon();

}  // namespace quorelix

// Where the program keeps state that outlives a run but is no document: the
// recovery files of unsaved lab sheets.
#pragma once

#include <string>
#include <string_view>

namespace quorelix {

// The folder of the lab sheets' recovery files: $XDG_STATE_HOME/quorelix/recovery,
// or ~/.local/state/quorelix/recovery without it (a relative XDG_STATE_HOME
// is ignored, as the XDG rules say). Empty when neither can be had. The
// folder may not exist yet.
std::string LabRecoveryFolder();

// Whether `folder` holds a regular file whose name ends in `ending` (and is
// longer than it). A folder that does not exist or cannot be read holds none.
// One pass over the names, without patterns: the start asks this before the
// window's first paint.
bool FolderHoldsFileEndingIn(const std::string& folder, std::string_view ending);

}  // namespace quorelix

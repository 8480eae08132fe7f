// Where the program keeps state that outlives a run but is no document: the
// recovery files of unsaved lab sheets.
#pragma once

#include <string>

namespace quorelix {

// The folder of the lab sheets' recovery files: $XDG_STATE_HOME/quorelix/recovery,
// or ~/.local/state/quorelix/recovery without it (a relative XDG_STATE_HOME
// is ignored, as the XDG rules say). Empty when neither can be had. The
// folder may not exist yet.
std::string LabRecoveryFolder();

}  // namespace quorelix

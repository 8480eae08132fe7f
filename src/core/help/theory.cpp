// The Theory command's command line and start.
#include "core/help/theory.h"

#include <cstring>

#include "core/help/browser.h"
#include "core/state/calc_state.h"

namespace quorelix {

std::string TheoryCommandLine(std::string_view currentDir)
{
    std::string commandLine;
    commandLine.reserve(1 + currentDir.size() + 1 + kTheoryDocumentName.size());
    commandLine += ' ';
    commandLine += currentDir;
    commandLine += '/';
    commandLine += kTheoryDocumentName;
    return commandLine;
}

std::uint32_t OpenTheory()
{
    const char* dir = CalcState.CurrentDir;
    return StartBrowser(TheoryCommandLine(std::string_view(dir, strnlen(dir, sizeof CalcState.CurrentDir))));
}

}  // namespace quorelix

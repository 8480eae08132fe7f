// The Theory command's command line and start.
#include "core/help/theory.h"

#include <unistd.h>

#include <cstring>

#include "core/help/browser.h"
#include "core/platform/installed_data_dir.h"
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

namespace {

// Tests only that the path exists; a document that cannot be read still counts as present.
bool DocumentIn(std::string_view dir)
{
    std::string path(dir);
    path += '/';
    path += kTheoryDocumentName;
    return access(path.c_str(), F_OK) == 0;
}

}  // namespace

std::string TheoryDocumentDirectory(std::string_view currentDir, std::string_view installedDir)
{
    // The empty test comes first because an empty folder name would make DocumentIn look for the
    // document in the root directory. The installed copy is used only when it exists and the
    // working directory has none.
    if (installedDir.empty() || DocumentIn(currentDir) || !DocumentIn(installedDir)) return std::string(currentDir);
    return std::string(installedDir);
}

std::uint32_t OpenTheory()
{
    const char* dir = CalcState.CurrentDir;
    // The length is bounded by the array, so a directory that fills it without a terminator is not
    // read past its end.
    const std::string_view currentDir(dir, strnlen(dir, sizeof CalcState.CurrentDir));
    return StartBrowser(TheoryCommandLine(TheoryDocumentDirectory(currentDir, InstalledDataDir())));
}

}  // namespace quorelix

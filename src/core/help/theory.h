// The Theory command: opens the theory document "quorelix.pdf" of the working
// directory captured at start in the browser; a program started elsewhere than
// its data folder opens the copy installed with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorelix {

inline constexpr std::string_view kTheoryDocumentName = "quorelix.pdf";

// One blank, the directory, "/", the document's name. The separator is always
// added (a directory that ends in "/" gives two in a row) and the path is not
// quoted: it goes to the browser as one argument whatever it holds.
std::string TheoryCommandLine(std::string_view currentDir);

// The folder whose document Theory opens: `currentDir` when the document is
// there (or when the installed copy is missing too, so the browser says so),
// otherwise `installedDir`, the copy installed with the program.
std::string TheoryDocumentDirectory(std::string_view currentDir, std::string_view installedDir);

// Starts the browser on the document in CalcState.CurrentDir, or on the
// installed copy when the working directory holds none, and writes the launch
// line.
std::uint32_t OpenTheory();

}  // namespace quorelix

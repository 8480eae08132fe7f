// The Theory command: opens the theory document "quorelix.pdf" of the working
// directory captured at start in the browser.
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

// Starts the browser on the document in CalcState.CurrentDir and writes the
// launch line. Whether the document exists is the browser's affair.
std::uint32_t OpenTheory();

}  // namespace quorelix

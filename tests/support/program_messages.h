// The program's closed list of message boxes, for tests that drive it with
// arbitrary input: the conversion error quoting an entry field's text, the
// three floating-point errors (each with the full stop the error display
// adds), and the math-error reports of sqrt and pow.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorelix::testing {

// "'<text>' is not a valid floating point value." as the box shows it.
std::string ConversionBoxText(std::string_view text);

inline constexpr const char* kDivisionByZeroBox = "Floating point division by zero.";
inline constexpr const char* kInvalidOperationBox = "Invalid floating point operation.";
inline constexpr const char* kOverflowBox = "Floating point overflow.";

// Whether `box` is one of the program's messages; a conversion error must
// quote a text for which `heldByAField` is true.
bool IsProgramMessage(const std::string& box, const std::function<bool(const std::string&)>& heldByAField);

}  // namespace quorelix::testing

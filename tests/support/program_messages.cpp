/*
 * Builds the conversion error's text and, the other way round, recognises a box as a fixed message
 * or takes the quoted text back out for the caller's predicate.
 */
#include "support/program_messages.h"

#include <array>

namespace quorelix::testing {
namespace {

constexpr std::string_view kConversionTail = "' is not a valid floating point value.";

}  // namespace

std::string ConversionBoxText(std::string_view text)
{
    std::string box;
    box.reserve(text.size() + kConversionTail.size() + 1);
    box += '\'';
    box += text;
    box += kConversionTail;
    return box;
}

bool IsProgramMessage(const std::string& box, const std::function<bool(const std::string&)>& heldByAField)
{
    constexpr std::array<std::string_view, 6> kFixed = {kDivisionByZeroBox,  kInvalidOperationBox,
                                                        kOverflowBox,        "sqrt: DOMAIN error",
                                                        "pow: DOMAIN error", "pow: OVERFLOW error"};
    for (std::string_view fixed : kFixed)
        if (box == fixed) return true;
    // The size test comes first because it keeps the substr offset from wrapping below zero.
    if (box.size() <= kConversionTail.size() || box.front() != '\'' ||
        std::string_view(box).substr(box.size() - kConversionTail.size()) != kConversionTail)
        return false;
    // The extra 1 is the opening quote; the closing one belongs to the tail.
    return heldByAField(box.substr(1, box.size() - kConversionTail.size() - 1));
}

}  // namespace quorelix::testing

// Fuzzes the entry-field number reader with either decimal separator.
//
// Input: the first byte picks the separator (even: point, odd: comma), the rest
// is the field's text. Checked on every input: the three readings agree; a
// text that is accepted matches the grammar, lies inside the extended range and
// has the sign and order of magnitude its digits give; a text that is rejected
// breaks the grammar or lies beyond the range, and the strict reading raises
// exactly the conversion error for that text. An accepted value is also
// compared with the C library's correctly rounded conversion of the digits.
#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors/errors.h"
#include "core/numeric/number_reader.h"
#include "fuzz_check.h"
#include "number_grammar.h"
#include "support/extended_literal.h"

namespace {

using quorelix::fuzz::GrammarVerdict;

// The largest extended value is about 1.19e4932: orders up to 4932 always fit,
// from 4934 on never; order 4933 may go either way.
constexpr std::int64_t kLastOrderInRange = 4932;
constexpr std::int64_t kFirstOrderBeyondRange = 4934;

// The number as the C library converts it, correctly rounded, in the "C" locale.
long double LibraryValue(const std::string& normal)
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(normal.c_str(), nullptr, classic);
}

void CheckAccepted(std::string_view text, const GrammarVerdict& grammar, long double value)
{
    FUZZ_CHECK(grammar.matches, text);
    FUZZ_CHECK(std::isfinite(value), text);
    // Correctly rounded: exactly the library's value, sign of zero included.
    const long double expected = LibraryValue(grammar.normal);
    FUZZ_CHECK(value == expected && std::signbit(value) == std::signbit(expected), text);
    FUZZ_CHECK(grammar.zero || grammar.order < kFirstOrderBeyondRange, text);
    // The sign is the text's own ("-0" may read as a negative zero).
    FUZZ_CHECK(value == 0 ? (!std::signbit(value) || grammar.negative) : std::signbit(value) == grammar.negative, text);
    if (grammar.zero) {
        FUZZ_CHECK(value == 0, text);
        return;
    }
    // Away from the subnormal end, the magnitude lies in its decade (with room
    // for the rounding of a run of nines up to the next power of ten).
    if (grammar.order > -4900) {
        const long double magnitude = std::fabs(value);
        const long double low = std::pow(10.0L, static_cast<long double>(grammar.order - 1)) * (1 - 1e-15L);
        const long double high = std::pow(10.0L, static_cast<long double>(grammar.order)) * (1 + 1e-15L);
        FUZZ_CHECK(magnitude >= low, text);
        FUZZ_CHECK(magnitude <= high, text);
    }
}

void CheckRejected(std::string_view text, const GrammarVerdict& grammar)
{
    FUZZ_CHECK(!grammar.matches || (!grammar.zero && grammar.order > kLastOrderInRange), text);
    if (grammar.matches) FUZZ_CHECK(std::isinf(LibraryValue(grammar.normal)), text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const GrammarVerdict grammar = quorelix::fuzz::ReadGrammar(text, separator);

    // The readings as the x87's long double, which the library's reference gives.
    std::optional<long double> parsed;
    if (const std::optional<quorelix::Extended> value = quorelix::ParseNumber(text, separator))
        parsed = quorelix::ToLiteral(*value);
    const long double kNan = std::numeric_limits<long double>::quiet_NaN();
    const long double lenient =
        quorelix::ToLiteral(quorelix::TextToNumberOr(text, quorelix::FromLiteral(kNan), separator));

    std::optional<long double> strict;
    try {
        strict = quorelix::ToLiteral(quorelix::TextToNumber(text, separator));
    } catch (const quorelix::ConvertError& error) {
        // The whole text, embedded zero bytes included, is in the message.
        FUZZ_CHECK(error.Message() == quorelix::fuzz::ExpectedConversionMessage(text), text);
    }

    FUZZ_CHECK(parsed.has_value() == strict.has_value(), text);
    if (parsed) {
        FUZZ_CHECK(*strict == *parsed && std::signbit(*strict) == std::signbit(*parsed), text);
        FUZZ_CHECK(lenient == *parsed && std::signbit(lenient) == std::signbit(*parsed), text);
        CheckAccepted(text, grammar, *parsed);
    } else {
        FUZZ_CHECK(std::isnan(lenient), text);
        CheckRejected(text, grammar);
    }
    return 0;
}

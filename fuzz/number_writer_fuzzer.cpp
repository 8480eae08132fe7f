// Fuzzes the number writer of entry fields (NumberToText at 6 and 15 digits)
// and the report-line formatter on one value of any kind: an extended, double
// or single value from raw bytes (NaN payloads, infinities, subnormals and the
// extremes included).
//
// Checked: no crash; NumberToText writes the general format ("0", fixed or
// scientific, no plus sign, no leading zero in the exponent, no trailing zero
// after the separator, at most `digits` significant digits, the form chosen by
// the exponent), what it writes reads back as the value rounded to those
// digits, and it is exactly the text made from the C library's digits;
// FormatFixed prints exactly what the C library's "%W.Pf" prints, with
// "+NAN"/"-NAN"/"+INF"/"-INF" for the non-finite, and WriteFixedNumber (the
// sheet's fast path) the same without the padding; the longest report line
// with single-precision values fits the 256-byte line buffer.
#include <fuzzer/FuzzedDataProvider.h>
#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/flow/report_line.h"
#include "core/numeric/fixed_number.h"
#include "core/numeric/number_writer.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "fuzz_check.h"
#include "support/extended_literal.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the digits at `text[i]...`; returns how many.
size_t DigitRun(std::string_view text, size_t i)
{
    size_t k = i;
    while (k < text.size() && IsDigit(text[k])) ++k;
    return k - i;
}

// The general format, checked piece by piece; returns the decimal exponent e
// of the written value (value = 0.d1d2... * 10^e).
int CheckGeneralForm(std::string_view text, long double value, int digits, char separator)
{
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    FUZZ_CHECK(negative == (value < 0), text);
    if (negative) ++i;
    FUZZ_CHECK(i < text.size() && text[i] >= '0' && text[i] <= '9', text);

    const size_t ePos = text.find('E');
    if (ePos != std::string_view::npos) {
        // d1[sep d2...dn]E[-]x
        FUZZ_CHECK(text[i] != '0', text);
        size_t significant = 1;
        ++i;
        if (text[i] == separator) {
            const size_t run = DigitRun(text, i + 1);
            FUZZ_CHECK(run >= 1 && text[i + run] != '0', text);
            significant += run;
            i += 1 + run;
        }
        FUZZ_CHECK(i == ePos, text);
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (negativeExponent) ++i;
        const size_t run = DigitRun(text, i);
        FUZZ_CHECK(run >= 1 && i + run == text.size(), text);
        FUZZ_CHECK(run == 1 || text[i] != '0', text);
        FUZZ_CHECK(!(negativeExponent && run == 1 && text[i] == '0'), text);
        FUZZ_CHECK(significant <= static_cast<size_t>(digits), text);
        int exponent = 0;
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
        const int e = (negativeExponent ? -exponent : exponent) + 1;
        FUZZ_CHECK(e > digits || e < -3, text);
        return e;
    }

    if (text[i] == '0') {
        // 0 sep z...z d1...dn with at most three zeros
        FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == separator, text);
        i += 2;
        size_t zeros = 0;
        while (i < text.size() && text[i] == '0') ++zeros, ++i;
        const size_t run = DigitRun(text, i);
        FUZZ_CHECK(run >= 1 && i + run == text.size() && text.back() != '0', text);
        FUZZ_CHECK(zeros <= 3 && run <= static_cast<size_t>(digits), text);
        return -static_cast<int>(zeros);
    }

    // d1...de [sep ...]: 1 <= e <= digits
    const size_t integer = DigitRun(text, i);
    i += integer;
    size_t fraction = 0;
    if (i < text.size()) {
        FUZZ_CHECK(text[i] == separator, text);
        fraction = DigitRun(text, i + 1);
        FUZZ_CHECK(fraction >= 1 && i + 1 + fraction == text.size() && text.back() != '0', text);
    }
    FUZZ_CHECK(integer >= 1 && integer <= static_cast<size_t>(digits), text);
    FUZZ_CHECK(integer + fraction <= static_cast<size_t>(digits), text);
    return static_cast<int>(integer);
}

// The general format written out from the C library's digits: |value| to
// digits + 26 significant digits, or every digit of its exact expansion when
// those stop at what could be a tie; then rounded to `digits`, halves away
// from zero, and laid out by the rules of the format.
std::string ExpectedGeneral(long double value, int digits, char separator)
{
    const auto print = [](long double magnitude, int precision) {
        std::vector<char> buffer(static_cast<size_t>(precision) + 32);
        const int n = std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, magnitude);
        const std::string text(buffer.data(), static_cast<size_t>(n));
        const size_t e = text.find('e');
        return std::make_pair(text.substr(0, 1) + text.substr(2, e - 2), std::stoi(text.substr(e + 1)));
    };
    auto [mantissa, exponent] = print(std::fabs(value), digits + 25);
    const std::string rest = mantissa.substr(static_cast<size_t>(digits));
    if ((rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos) ||
        (rest[0] == '4' && rest.find_first_not_of('9', 1) == std::string::npos))
        std::tie(mantissa, exponent) = print(std::fabs(value), 11600);

    std::string kept = mantissa.substr(0, static_cast<size_t>(digits));
    if (mantissa[static_cast<size_t>(digits)] >= '5') {
        int k = digits - 1;
        while (k >= 0 && kept[static_cast<size_t>(k)] == '9') kept[static_cast<size_t>(k--)] = '0';
        if (k >= 0) {
            ++kept[static_cast<size_t>(k)];
        } else {
            kept = "1" + kept.substr(1);
            ++exponent;
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    const int n = static_cast<int>(kept.size());
    const int e = exponent + 1;

    std::string text = value < 0 ? "-" : "";
    if (e > digits || e < -3) {
        text += kept.substr(0, 1);
        if (n > 1) text += separator + kept.substr(1);
        text += "E" + std::to_string(e - 1);
    } else if (e <= 0) {
        text += "0" + std::string(1, separator) + std::string(static_cast<size_t>(-e), '0') + kept;
    } else if (n <= e) {
        text += kept + std::string(static_cast<size_t>(e - n), '0');
    } else {
        text += kept.substr(0, static_cast<size_t>(e)) + separator + kept.substr(static_cast<size_t>(e));
    }
    return text;
}

void CheckNumberToText(long double value, int digits, char separator)
{
    const std::string text = quorelix::NumberToText(quorelix::FromLiteral(value), digits, separator);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NAN", text);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? "-INF" : "INF"), text);
        return;
    }
    if (value == 0) {
        FUZZ_CHECK(text == "0", text);
        return;
    }
    const int e = CheckGeneralForm(text, value, digits, separator);
    FUZZ_CHECK(text == ExpectedGeneral(value, digits, separator), text);

    // Read back (with a point) and compare with the value: off by at most half
    // a unit of the last kept digit, plus the error of reading back in extended
    // (a few units in the last place, or the spacing of subnormal values).
    std::string point = text;
    for (char& c : point)
        if (c == separator) c = '.';
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    const long double back = strtold_l(point.c_str(), &end, classic);  // subnormal results included
    FUZZ_CHECK(end == point.c_str() + point.size() && std::isfinite(back), text);
    const long double unit = std::pow(10.0L, static_cast<long double>(e - digits));
    const long double allowed =
        0.5L * unit + std::fabs(value) * 0x1p-60L + std::numeric_limits<long double>::denorm_min();
    FUZZ_CHECK(std::fabs(back - value) <= allowed, text);
}

// The C library's "%W.Pf", as the formatter must print a finite value.
std::string PrintfFixed(double value, int width, int precision)
{
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision, value);
    return std::string(buffer, static_cast<size_t>(n));
}

void CheckFormatFixed(double value, int width, int precision)
{
    const std::string text = quorelix::FormatFixed(value, width, precision);
    // The bare number the sheet writes is the field without its padding.
    char number[quorelix::kFixedNumberRoom];
    const std::string bare(number, quorelix::WriteFixedNumber(number, value, precision));
    FUZZ_CHECK(bare == text.substr(text.find_first_not_of(' ')), bare);
    if (std::isfinite(value)) {
        FUZZ_CHECK(text == PrintfFixed(value, width, precision), text);
        return;
    }
    std::string expected = std::signbit(value) ? "-" : "+";
    expected += std::isnan(value) ? "NAN" : "INF";
    if (static_cast<int>(expected.size()) < width)
        expected.insert(0, static_cast<size_t>(width) - expected.size(), ' ');
    FUZZ_CHECK(text == expected, text);
}

// The longest report format: the gas flow-rate line with its hourly value.
constexpr std::string_view kLongestFormat = "Flow Rate                       Q= %8.6f m³/sn   (%8.2f m³/h )";

void CheckLongestReportLine(float q)
{
    // The hourly value is the stored Q times 3600 in extended, printed as a double.
    const double hourly = static_cast<double>(static_cast<long double>(q) * 3600);
    static quorelix::MemoryForm form('.');
    form.ClearResults();
    quorelix::AppendReportLine(form, kLongestFormat, {q, hourly});
    const std::string expected = "Flow Rate                       Q= " + quorelix::FormatFixed(q, 8, 6) + " m³/sn   (" +
                                 quorelix::FormatFixed(hourly, 8, 2) + " m³/h )";
    FUZZ_CHECK(form.Results().size() == 1 && form.Results()[0] == expected, expected);
    FUZZ_CHECK(expected.size() < sizeof quorelix::CalcState.LineBuffer, expected);
    FUZZ_CHECK(std::string_view(quorelix::CalcState.LineBuffer) == expected, expected);
}

enum class Kind { Extended, Double, Single, Special, kMaxValue = Special };

long double SpecialValue(std::uint8_t index)
{
    using L = std::numeric_limits<long double>;
    using D = std::numeric_limits<double>;
    using F = std::numeric_limits<float>;
    const long double values[] = {L::quiet_NaN(),
                                  -L::quiet_NaN(),
                                  L::infinity(),
                                  -L::infinity(),
                                  0.0L,
                                  -0.0L,
                                  L::max(),
                                  -L::max(),
                                  L::min(),
                                  L::denorm_min(),
                                  D::max(),
                                  D::min(),
                                  D::denorm_min(),
                                  F::max(),
                                  -F::max(),
                                  F::min(),
                                  F::denorm_min(),
                                  999999.5L,
                                  999999.4L,
                                  0.0001L,
                                  0.00001L,
                                  9.9999995e-5L,
                                  1e15L,
                                  999999999999999.5L,
                                  0.5L,
                                  1.4L,
                                  0.85L};
    return values[index % std::size(values)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const char separator = input.ConsumeBool() ? ',' : '.';
    const Kind kind = input.ConsumeEnum<Kind>();
    long double value = 0;
    float single = 0;
    switch (kind) {
        case Kind::Extended: {
            unsigned char bytes[sizeof(long double)] = {};
            input.ConsumeData(bytes, 10);  // the 80 bits of the x87 format; the rest is padding
            // Only valid encodings: the explicit integer bit is set exactly when
            // the exponent is not zero (no unnormals or pseudo-denormals, which
            // no arithmetic produces).
            const bool exponentZero = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
            bytes[7] = exponentZero ? (bytes[7] & 0x7F) : (bytes[7] | 0x80);
            std::memcpy(&value, bytes, sizeof value);
            single = static_cast<float>(static_cast<double>(input.ConsumeFloatingPoint<float>()));
            break;
        }
        case Kind::Double: {
            std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            value = d;
            single = input.ConsumeFloatingPoint<float>();
            break;
        }
        case Kind::Single: {
            std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
            std::memcpy(&single, &bits, sizeof single);
            value = single;
            break;
        }
        case Kind::Special:
            value = SpecialValue(input.ConsumeIntegral<std::uint8_t>());
            single = static_cast<float>(SpecialValue(input.ConsumeIntegral<std::uint8_t>() % 6));
            break;
    }

    CheckNumberToText(value, 6, separator);
    CheckNumberToText(value, 15, separator);

    // The report formats use widths of 8 and 2, 3 or 6 decimals; any other
    // small width and precision must print as the C library does, too.
    // An extended value beyond the double range becomes an infinity, as the
    // store to a double does.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double printed = std::isfinite(value) && std::fabs(value) > std::numeric_limits<double>::max()
                               ? (std::signbit(value) ? -kInfinity : kInfinity)
                               : static_cast<double>(value);
    CheckFormatFixed(printed, 8, 3);
    CheckFormatFixed(printed, 8, 6);
    CheckFormatFixed(printed, 8, 2);
    CheckFormatFixed(printed, input.ConsumeIntegralInRange(0, 40), input.ConsumeIntegralInRange(0, 40));
    CheckFormatFixed(single, 8, 6);
    CheckLongestReportLine(single);
    return 0;
}

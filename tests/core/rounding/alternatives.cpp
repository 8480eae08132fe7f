// The Calculate command's arithmetic written out once more, plainly, with one
// switch per rounding step. Checked arithmetic is left out: the readings used
// here raise no error, and any that would are dropped.
#include "rounding/alternatives.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow/constants.h"
#include "core/flow/report_line.h"
#include "core/numeric/decimal_digits.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/units/unit_tables.h"

namespace quorelix::rounding {
namespace {

using A = Alternative;
using ld = long double;

// Each alternative except None has a row, because None changes nothing. The rows do not follow the
// order of the enum, so look one up by its first field, never by the enum value as an index.
constexpr AlternativeInfo kAlternatives[] = {
    {A::TextReadAsDouble, "TextReadAsDouble", "EntryText"},
    {A::TextReadAsSingle, "TextReadAsSingle", "EntryText"},
    {A::StoreThroughDouble, "StoreThroughDouble", "StoreOnce"},
    {A::FahrenheitDividedByNine, "FahrenheitDividedByNine", "TemperatureOrder"},
    {A::FahrenheitOver18, "FahrenheitOver18", "TemperatureOrder"},
    {A::RankineFiveNinths, "RankineFiveNinths", "TemperatureOrder"},
    {A::KelvinOffsetExtended, "KelvinOffsetExtended", "TemperatureOrder"},
    {A::FactorOfExactDecimal, "FactorOfExactDecimal", "PressureFactor"},
    {A::FactorHeldInDouble, "FactorHeldInDouble", "PressureFactor"},
    {A::FactorAsDivision, "FactorAsDivision", "PressureFactor"},
    {A::LiquidRatioSingle, "LiquidRatioSingle", "LiquidPowArgument"},
    {A::LiquidRatioExtended, "LiquidRatioExtended", "LiquidPowArgument"},
    {A::LiquidPowerDouble, "LiquidPowerDouble", "ResultsUnrounded"},
    {A::LiquidRootArgSingle, "LiquidRootArgSingle", "LiquidSqrtArgument"},
    {A::LiquidRootArgExtended, "LiquidRootArgExtended", "LiquidSqrtArgument"},
    {A::LiquidRootResultDouble, "LiquidRootResultDouble", "ResultsUnrounded"},
    {A::GasPressureRatioSingle, "GasPressureRatioSingle", "GasPowArguments"},
    {A::GasExponent1Single, "GasExponent1Single", "GasPowArguments"},
    {A::GasExponent2Single, "GasExponent2Single", "GasPowArguments"},
    {A::GasAreaRatioSingle, "GasAreaRatioSingle", "GasPowArguments"},
    {A::GasPowerDouble, "GasPowerDouble", "ResultsUnrounded"},
    {A::GasRootArgSingle, "GasRootArgSingle", "GasSqrtArgument"},
    {A::GasRootArgExtended, "GasRootArgExtended", "GasSqrtArgument"},
    {A::GasRootResultDouble, "GasRootResultDouble", "ResultsUnrounded"},
    {A::LiquidPowerSingle, "LiquidPowerSingle", "ResultsUnrounded"},
    {A::LiquidRootResultSingle, "LiquidRootResultSingle", "ResultsUnrounded"},
    {A::GasPowerSingle, "GasPowerSingle", "ResultsUnrounded"},
    {A::GasRootResultSingle, "GasRootResultSingle", "ResultsUnrounded"},
    {A::FlowCoefficientAreaSingle, "FlowCoefficientAreaSingle", "FlowProduct"},
    {A::FlowCoefficientFirst, "FlowCoefficientFirst", "FlowProduct"},
    {A::LiquidMassFromStoredFlow, "LiquidMassFromStoredFlow", "LiquidMassRate"},
    {A::GasMassFromUnroundedFlow, "GasMassFromUnroundedFlow", "GasMassRate"},
    {A::VelocitiesFromUnroundedFlow, "VelocitiesFromUnroundedFlow", "Velocities"},
    {A::GasThroatVelocityFromInlet, "GasThroatVelocityFromInlet", "Velocities"},
    {A::HourlyFlowSingle, "HourlyFlowSingle", "HourlyFlow"},
    {A::HourlyFlowUnrounded, "HourlyFlowUnrounded", "HourlyFlow"},
    {A::PrintTiesAway, "PrintTiesAway", "PrintTies"},
    {A::NumberTextTiesToEven, "NumberTextTiesToEven", "NumberText"},
    {A::NumberTextTruncated, "NumberTextTruncated", "NumberText"},
};

// The quantities of the calculation record that the computations use.
struct Record {
    // All fields are single precision, so each assignment is a rounding step of its own and goes
    // through Calculation::Store. P1 and P2 change meaning during a run: Echo and AreasAndHeads
    // need them as converted from the entries, and Liquid or Gas then overwrites them.
    float P1, P2, D1, D2, Gamma, Patm, T, R, k, C;
    float A1, A2, H1, H2, Q, W, V1, V2, ro, ro1, ro2;
};

// True when the exact decimal expansion of v ends in a 5 right after
// `precision` decimals: a tie of "%.<precision>f".
bool IsPrintTie(double v, int precision)
{
    // No double needs more than 1074 decimals, so 1100 of them give the exact expansion padded
    // with zeros. That leaves 99 places for the integer part, while the largest single has 39
    // digits.
    char buffer[1200];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, 1100).ptr;
    const char* point = static_cast<const char*>(std::memchr(buffer, '.', static_cast<size_t>(end - buffer)));
    // The digit at precision + 1 is the first one dropped. With precision 3, 0.0625 has a 5 there
    // and nothing after it, so it is a tie.
    if (!point || point + precision + 1 >= end || point[precision + 1] != '5') return false;
    // A later nonzero digit puts the value above the halfway point, where there is no tie to
    // decide.
    for (const char* c = point + precision + 2; c < end; ++c)
        if (*c != '0') return false;
    return true;
}

// The precisions of the "%W.Pf" fields of a format, in order.
std::vector<int> Precisions(std::string_view format)
{
    std::vector<int> result;
    // Every percent sign must open a field with a one-digit precision, as the formats in this file
    // do. The flow rate line of a gas, with %8.6f and %8.2f, gives {6, 2}.
    for (size_t i = format.find('%'); i != std::string_view::npos; i = format.find('%', i + 1)) {
        const size_t point = format.find('.', i);
        result.push_back(format[point + 1] - '0');
    }
    return result;
}

// x to a positive power as the program's pow does it: repeated squaring for an
// integer exponent, the library's powl otherwise.
ld Power(ld x, double y)
{
    if (std::trunc(y) != y) return std::pow(x, static_cast<ld>(y));
    ld result = 1;
    bool started = false;
    ld base = x;
    // Walks the exponent's binary digits from the lowest up. For y = 5 the result becomes x, the
    // base goes to x² and x⁴, and the last step gives x · x⁴. Leaving before the next squaring
    // avoids an overflow in a power that is not needed. For y = 0 the result stays 1.
    for (double n = y;;) {
        if (std::fmod(n, 2.0) == 1.0) {
            result = started ? result * base : base;
            started = true;
        }
        n = std::floor(n / 2.0);
        if (n == 0.0) break;
        base = base * base;
    }
    return result;
}

// Carries one reading through one report: entry texts become singles in r_, and those become
// lines_. Run alters the texts and units and appends to lines_, so an object serves for a single
// run. Each step asks Is() whether it is the one to change; with None all of them take their
// default branch.
class Calculation {
public:
    Calculation(const Reading& reading, Alternative alternative) : reading_(reading), alt_(alternative)
    {
        // The texts are copied because a unit change or the density estimate replaces some of
        // them, while the reading stays as it is. The Entry value is the index, so it must be
        // below the size of kAllEntries.
        for (Entry e : kAllEntries) texts_[static_cast<size_t>(e)] = TextOf(reading, e);
    }

    std::optional<Lines> Run()
    {
        // The unit change comes first, since it rewrites a text and a unit that ReadEntries uses
        // later.
        if (reading_.change && !ApplyUnitChange()) return std::nullopt;
        // For a gas the Gamma text is replaced by one made from the estimated density, so this
        // must happen before ReadEntries, and the entered Gamma has no effect.
        if (reading_.fluid != kLiquid) {
            EstimateDensity();
            Text(Entry::Gamma) = GammaText();
        }
        ReadEntries();
        Echo();
        if (reading_.fluid == kLiquid)
            Liquid();
        else
            Gas();
        // Store tests a value before narrowing it, so 1e39 passes there and only becomes infinite
        // as a single. This check catches such results; finite_ covers failures noted along the
        // way.
        for (float v : {r_.Q, r_.W, r_.V1, r_.V2, r_.ro, r_.ro1, r_.ro2})
            if (!std::isfinite(v)) return std::nullopt;
        if (!finite_) return std::nullopt;
        return lines_;
    }

private:
    bool Is(Alternative a) const { return alt_ == a; }
    std::string& Text(Entry e) { return texts_[static_cast<size_t>(e)]; }

    ld Read(Entry e)
    {
        const std::string& text = Text(e);
        const size_t first = text.find_first_not_of(' ');
        const size_t last = text.find_last_not_of(' ');
        const char* begin = text.data() + (first == std::string::npos ? 0 : first);
        const char* end = text.data() + (last == std::string::npos ? 0 : last + 1);
        // std::from_chars does not accept a leading plus sign, so it is skipped here. A blank text
        // leaves an empty range, which from_chars reports as an error.
        if (*begin == '+') ++begin;
        if (Is(A::TextReadAsDouble)) {
            double d = 0;
            if (std::from_chars(begin, end, d).ec != std::errc()) finite_ = false;
            return d;
        }
        if (Is(A::TextReadAsSingle)) {
            float f = 0;
            if (std::from_chars(begin, end, f).ec != std::errc()) finite_ = false;
            return f;
        }
        const auto v = ParseNumber(text, '.');
        // A text that cannot be read does not stop the run. It counts as 0 and clears finite_, and
        // Run then returns nothing.
        if (!v) finite_ = false;
        return v.value_or(0);
    }

    float Store(ld v)
    {
        if (!std::isfinite(v)) finite_ = false;
        // Going through double can round twice. 1 + 2^-24 + 2^-54 goes straight to 1 + 2^-23, but
        // double first drops the 2^-54, and the tie that remains goes to the even neighbour, 1.
        return Is(A::StoreThroughDouble) ? static_cast<float>(static_cast<double>(v)) : static_cast<float>(v);
    }

    ld Kelvin(double value, int from)
    {
        const ld v = value;
        // 273.15 has no exact binary form, so the double widened to extended and the extended
        // literal differ in their low bits.
        const ld offset = Is(A::KelvinOffsetExtended) ? 273.15L : static_cast<ld>(273.15);
        const ld rankine = 459.67;
        constexpr ld kOneNinth = 1.0L / 9.0L;
        switch (from) {
            case 1:
                return v + offset;
            case 2:
                if (Is(A::FahrenheitDividedByNine)) return (v - 32) * 5 / 9 + offset;
                if (Is(A::FahrenheitOver18)) return (v - 32) / static_cast<ld>(1.8) + offset;
                // Multiplies by a rounded 1/9 instead of dividing by 9, which can change the last
                // bits. 212 gives 180 · 5 / 9 = 100, and with the offset 373.15.
                return (v - 32) * 5 * kOneNinth + offset;
            case 3:
                return v;
            case 4:
                if (Is(A::RankineFiveNinths)) return v * 5 * kOneNinth;
                // Goes to Fahrenheit and on through Celsius, so each subtraction and the offset
                // add their own rounding. 491.67 gives 0 before the offset and 273.15 after it.
                return (v - 32 - rankine) * 5 * kOneNinth + offset;
        }
        // An unknown unit code makes Run drop the reading.
        finite_ = false;
        return 0;
    }

    ld PressureFactor(ld x) const
    {
        // The four forms agree mathematically and differ only in where 1.01974 or its reciprocal
        // is rounded.
        if (Is(A::FactorOfExactDecimal)) return x * (1.0L / 1.01974L);
        if (Is(A::FactorHeldInDouble)) return x * static_cast<ld>(static_cast<double>(kPressureFactor));
        if (Is(A::FactorAsDivision)) return x / static_cast<ld>(1.01974);
        return x * kPressureFactor;
    }

    // The text a unit selector writes, with 6 significant digits.
    std::string SelectorText(ld w) const
    {
        constexpr int kDigits = 6;
        // Zero has no leading digits to cut, so it takes the ordinary path even for the two number
        // text alternatives.
        if (w == 0 || !(Is(A::NumberTextTiesToEven) || Is(A::NumberTextTruncated)))
            return NumberToText(w, kDigits, '.');
        const LeadingInteger integer = LeadingDigitsAsInteger(std::fabs(w), 19);
        const DecimalDigits d{std::to_string(integer.digits), integer.exponent};
        const std::string kept = d.digits.substr(0, kDigits);
        // The exponent belongs to the first digit, so six kept digits read as an integer need it
        // lowered by 5. Digits 1234565... with exponent 2 give 123456e-3, which is 123.456.
        const std::string cut = (w < 0 ? "-" : "") + kept + "e" + std::to_string(d.exponent - (kDigits - 1));
        const std::string truncated = NumberToText(*ParseNumber(cut, '.'), kDigits, '.');
        if (Is(A::NumberTextTruncated)) return truncated;
        // A tie needs a 5 as the seventh digit and only zeros after it. 123.4565 is one, and as
        // its last kept digit, 6, is even, the cut text 123.456 is used. In other cases the
        // ordinary writer's text stands.
        const bool tie = d.digits[kDigits] == '5' && d.digits.find_first_not_of('0', kDigits + 1) == std::string::npos;
        const bool evenBefore = (kept.back() - '0') % 2 == 0;
        return tie && evenBefore ? truncated : NumberToText(w, kDigits, '.');
    }

    bool ApplyUnitChange()
    {
        const UnitChange c = *reading_.change;
        // Lengths are the default, so only the two pressure cases replace the table. The pointer
        // leads into units_, so the new unit is also the one ReadEntries converts from.
        std::span<const double> factors = LengthFactors;
        int* unit = nullptr;
        switch (c.selector) {
            case Entry::P1:
                factors = PressureFactors, unit = &units_.P1;
                break;
            case Entry::P2:
                factors = PressureFactors, unit = &units_.P2;
                break;
            case Entry::D1:
                unit = &units_.D1;
                break;
            case Entry::D2:
                unit = &units_.D2;
                break;
            default:
                return false;  // the search makes no other changes
        }
        const Entry entry = c.selector;
        // The old unit must still be in place here, as it is the one the text is expressed in.
        // Positions count from 0 and unit codes from 1, hence the + 1.
        const ld w = ApplyFactorRule(Read(entry), factors, *unit, c.position + 1);
        *unit = c.position + 1;
        // ReadEntries later reads this shortened text, so the rounding to six digits carries into
        // the whole calculation.
        Text(entry) = SelectorText(w);
        return true;
    }

    // Runs twice for a gas: before Gamma is formed, and again in Gas. Its three texts do not
    // change in between, so both runs store the same values. A stored Patm of 10332, R of 287 and
    // T of 288 give 36, then 0.125, then 1.25.
    void EstimateDensity()
    {
        r_.Patm = Store(ApplyFactorRule(Read(Entry::Patm), PressureFactors, units_.Pa, kWorkingPressureUnit));
        r_.T = Store(Kelvin(static_cast<double>(Read(Entry::T)), units_.T));
        r_.R = Store(Read(Entry::R));
        r_.ro = Store(static_cast<ld>(r_.Patm) / r_.R / r_.T * 10);
    }

    std::string GammaText() const
    {
        // Expressed in the selected unit Sg, because ReadEntries will convert the text from that
        // unit back to the working one.
        const ld gamma = static_cast<ld>(r_.ro) * UnitFactor(WeightFactors, units_.Sg) /
                         UnitFactor(WeightFactors, kWorkingWeightUnit);
        return NumberToText(gamma, 15, '.');
    }

    void ReadEntries()
    {
        // The conversion stays in extended and is rounded to single once, by Store.
        auto converted = [&](Entry e, std::span<const double> factors, int unit, int working) {
            return Store(ApplyFactorRule(Read(e), factors, unit, working));
        };
        r_.P1 = converted(Entry::P1, PressureFactors, units_.P1, kWorkingPressureUnit);
        r_.P2 = converted(Entry::P2, PressureFactors, units_.P2, kWorkingPressureUnit);
        r_.D1 = converted(Entry::D1, LengthFactors, units_.D1, kWorkingLengthUnit);
        r_.D2 = converted(Entry::D2, LengthFactors, units_.D2, kWorkingLengthUnit);
        r_.Gamma = converted(Entry::Gamma, WeightFactors, units_.Sg, kWorkingWeightUnit);
        r_.Patm = converted(Entry::Patm, PressureFactors, units_.Pa, kWorkingPressureUnit);
        // Unlike the other entries, the temperature is narrowed to double before its conversion.
        // All entries are read for a liquid too, so a bad temperature or gas constant drops that
        // reading as well.
        r_.T = Store(Kelvin(static_cast<double>(Read(Entry::T)), units_.T));
        r_.R = Store(Read(Entry::R));
        r_.k = Store(Read(Entry::k));
        r_.C = Store(Read(Entry::C));
    }

    void Line(std::string_view format, std::initializer_list<double> values = {})
    {
        // The headings and the blank line have no values and so no ties to move.
        if (!Is(A::PrintTiesAway) || values.size() == 0) {
            lines_.push_back(FormatReport(format, values));
            return;
        }
        // A tie moved to the next double away from zero rounds away.
        const std::vector<int> precisions = Precisions(format);
        std::vector<double> v(values);
        for (size_t i = 0; i < v.size(); ++i)
            if (std::isfinite(v[i]) && IsPrintTie(v[i], precisions[i]))
                v[i] = std::nextafter(v[i], std::copysign(INFINITY, v[i]));
        // A braced list has its length fixed in the source, so one and two values are written out
        // separately. A format with three fields would need another branch.
        lines_.push_back(v.size() == 1 ? FormatReport(format, {v[0]}) : FormatReport(format, {v[0], v[1]}));
    }

    // Must run before Liquid or Gas, which overwrite P1 and P2 with rescaled values that no longer
    // fit the mmH2O labels.
    void Echo()
    {
        lines_.push_back("Predictions:");
        Line("Inlet Diameter                 D1= %8.3f m", {r_.D1});
        Line("Throat Diameter                D2= %8.3f m", {r_.D2});
        Line("Inlet Pressure                 P1= %8.3f mmH2O", {r_.P1});
        Line("Pressure at Throat             P2= %8.3f mmH2O", {r_.P2});
        Line("Specific Weight of Fluid    Gamma= %8.3f kgf/m3", {r_.Gamma});
        if (reading_.fluid == kGas) {
            Line("Atmospheric Pressure           Pa= %8.3f mmH2O", {r_.Patm});
            Line("Local Temperature               T= %8.3f K", {r_.T});
            Line("Ratio for Specific Heats        k= %8.3f ", {r_.k});
            Line("Gas Constant                    R= %8.3f ", {r_.R});
        }
        Line("Coefficient for Venturimeter    C= %8.3f ", {r_.C});
        lines_.push_back("");
        lines_.push_back("Goals:");
    }

    // Must run before the pressures are rescaled. One mmH2O equals one kgf/m², so dividing by
    // Gamma gives metres directly: 2000 over 1000 is a head of 2 m.
    void AreasAndHeads()
    {
        r_.A1 = Store(static_cast<ld>(kPi) * r_.D1 * r_.D1 * 0.25L);
        r_.A2 = Store(static_cast<ld>(kPi) * r_.D2 * r_.D2 * 0.25L);
        r_.H1 = Store(static_cast<ld>(r_.P1) / r_.Gamma);
        r_.H2 = Store(static_cast<ld>(r_.P2) / r_.Gamma);
    }

    // By default the argument is rounded to double and the root stays extended. The caller passes
    // the four alternatives of its own fluid, so a liquid alternative has no effect on a gas root.
    ld Root(ld argument, Alternative single, Alternative extended, Alternative resultDouble, Alternative resultSingle)
    {
        ld a = static_cast<double>(argument);
        if (Is(single)) a = static_cast<float>(argument);
        if (Is(extended)) a = argument;
        // A negative or NaN argument marks the reading as dropped. An infinite one passes here and
        // is caught when the flow is stored.
        if (a < 0 || std::isnan(a)) finite_ = false;
        const ld root = std::sqrt(a);
        if (Is(resultSingle)) return static_cast<float>(root);
        return Is(resultDouble) ? static_cast<double>(root) : root;
    }

    // By default C · A2 is formed first and then multiplied by s; the grouping decides the last
    // bits. The result is left unrounded, since callers need both it and the stored Q.
    ld Flow(ld s) const
    {
        if (Is(A::FlowCoefficientAreaSingle)) return s * static_cast<float>(static_cast<ld>(r_.C) * r_.A2);
        return Is(A::FlowCoefficientFirst) ? s * r_.C * r_.A2 : s * (static_cast<ld>(r_.C) * r_.A2);
    }

    ld LiquidRoot()
    {
        const ld ratio = static_cast<ld>(r_.D2) / r_.D1;
        ld d = static_cast<double>(ratio);
        if (Is(A::LiquidRatioSingle)) d = static_cast<float>(ratio);
        if (Is(A::LiquidRatioExtended)) d = ratio;
        // Squaring the square takes the same steps as Power would for an exponent of 4. A ratio of
        // 0.5 gives 0.0625 and a denominator of 0.9375.
        ld p = (d * d) * (d * d);
        if (Is(A::LiquidPowerDouble)) p = static_cast<double>(p);
        if (Is(A::LiquidPowerSingle)) p = static_cast<float>(p);
        const ld den = 1 - p;
        const ld num = (static_cast<ld>(r_.H1) - r_.H2) * static_cast<ld>(kHeadToVelocity);
        return Root(num / den, A::LiquidRootArgSingle, A::LiquidRootArgExtended, A::LiquidRootResultDouble,
                    A::LiquidRootResultSingle);
    }

    void Liquid()
    {
        AreasAndHeads();
        r_.P1 = Store(PressureFactor(r_.P1));
        r_.P2 = Store(PressureFactor(r_.P2));
        const ld flow = Flow(LiquidRoot());
        r_.Q = Store(flow);
        // The liquid mass rate comes from the unrounded flow, whereas Gas uses the stored Q. The
        // velocities use the stored Q for both fluids.
        r_.W = Store(Is(A::LiquidMassFromStoredFlow) ? static_cast<ld>(r_.Q) * r_.Gamma : flow * r_.Gamma);
        const ld q = Is(A::VelocitiesFromUnroundedFlow) ? flow : static_cast<ld>(r_.Q);
        r_.V1 = Store(q / r_.A1);
        r_.V2 = Store(q / r_.A2);
        AreaToVelocityLines();
        Line("Flow Rate                       Q= %8.6f m³/sn", {r_.Q});
        Line("Mass Rate                       W= %8.6f kg/sn", {r_.W});
    }

    // Rounds an argument to double, or to single for the named alternative. Widening back to
    // extended changes nothing further.
    ld ToArgument(ld v, Alternative single) const
    {
        return Is(single) ? static_cast<ld>(static_cast<float>(v)) : static_cast<ld>(static_cast<double>(v));
    }

    ld GasRoot()
    {
        const ld k = r_.k;
        const ld e1 = ToArgument((k - 1) / k, A::GasExponent1Single);
        // Needs the absolute pressures that Gas has just stored. With k = 2 and a ratio of 0.81,
        // e1 is 0.5 and p1 is 0.9, so t is 0.1; e2 is 1, so p3 is 0.81.
        const ld r = ToArgument(static_cast<ld>(r_.P2) / r_.P1, A::GasPressureRatioSingle);
        if (r < 0) finite_ = false;
        ld p1 = Power(r, static_cast<double>(e1));
        if (Is(A::GasPowerDouble)) p1 = static_cast<double>(p1);
        if (Is(A::GasPowerSingle)) p1 = static_cast<float>(p1);
        const ld t = 1 - p1;
        // For k = 1 this divides by zero and X is infinite. The exponent e1 is then 0, p1 is 1 and
        // t is 0, so N is NaN and Root drops the reading.
        const ld X = 2 * k * r_.R * r_.T / (k - 1);
        const ld N = t * X;
        const ld a = ToArgument(static_cast<ld>(r_.A2) / r_.A1, A::GasAreaRatioSingle);
        const ld a2 = a * a;
        const ld e2 = ToArgument(2 / k, A::GasExponent2Single);
        ld p3 = Power(r, static_cast<double>(e2));
        if (Is(A::GasPowerDouble)) p3 = static_cast<double>(p3);
        if (Is(A::GasPowerSingle)) p3 = static_cast<float>(p3);
        const ld Dn = 1 - p3 * a2;
        return Root(N / Dn, A::GasRootArgSingle, A::GasRootArgExtended, A::GasRootResultDouble, A::GasRootResultSingle);
    }

    void Gas()
    {
        AreasAndHeads();
        // The atmospheric pressure is added before scaling, because the pressure ratio and the
        // densities need absolute pressures. The heads were already taken from the entered ones.
        r_.P1 = Store(PressureFactor(static_cast<ld>(r_.P1) + r_.Patm));
        r_.P2 = Store(PressureFactor(static_cast<ld>(r_.P2) + r_.Patm));
        const ld flow = Flow(GasRoot());
        r_.Q = Store(flow);
        r_.W = Store(Is(A::GasMassFromUnroundedFlow) ? flow * r_.Gamma : static_cast<ld>(r_.Q) * r_.Gamma);
        const ld q = Is(A::VelocitiesFromUnroundedFlow) ? flow : static_cast<ld>(r_.Q);
        r_.V1 = Store(q / r_.A1);
        r_.V2 = Store(Is(A::GasThroatVelocityFromInlet) ? static_cast<ld>(r_.V1) * r_.A1 / r_.A2 : q / r_.A2);
        EstimateDensity();
        r_.ro1 = Store(static_cast<ld>(r_.P1) / r_.R / r_.T * 10);
        r_.ro2 = Store(static_cast<ld>(r_.P2) / r_.R / r_.T * 10);
        // Starts from the stored Q, so the hourly figure carries that rounding: 0.125 gives 450.
        // It is passed on as a double and is not stored in the record.
        double hourly = static_cast<double>(static_cast<ld>(r_.Q) * 3600);
        if (Is(A::HourlyFlowSingle)) hourly = static_cast<float>(static_cast<ld>(r_.Q) * 3600);
        if (Is(A::HourlyFlowUnrounded)) hourly = static_cast<double>(flow * 3600);
        AreaToVelocityLines();
        Line("Density at Local Conditions    ro= %8.3f kg/m³", {r_.ro});
        Line("Density at Inlet              ro1= %8.3f kg/m³", {r_.ro1});
        Line("Density at Throat             ro2= %8.3f kg/m³", {r_.ro2});
        Line("Flow Rate                       Q= %8.6f m³/sn   (%8.2f m³/h )", {r_.Q, hourly});
        Line("Mass Rate                       W= %8.3f kg/sn", {r_.W});
    }

    // Must follow the rescaling in Liquid or Gas: it prints the same P1 and P2 fields as Echo, now
    // in kgf/m².
    void AreaToVelocityLines()
    {
        Line("Inlet Area                     A1= %8.6f m²", {r_.A1});
        Line("Throat Area                    A2= %8.6f m²", {r_.A2});
        Line("Inlet Pressure Head            H1= %8.3f m", {r_.H1});
        Line("Pressure Head at Throat        H2= %8.3f m", {r_.H2});
        Line("Inlet Pressure                 P1= %8.3f kgf/m²", {r_.P1});
        Line("Pressure at Throat             P2= %8.3f kgf/m²", {r_.P2});
        Line("Inlet Velocity                 V1= %8.3f m/sec", {r_.V1});
        Line("Velocity at Throat             V2= %8.3f m/sec", {r_.V2});
    }

    // Held by reference, so the reading must outlive the object. It has to stay declared before
    // units_, whose initializer reads from it.
    const Reading& reading_;
    Alternative alt_;
    Units units_ = reading_.units;
    std::string texts_[kAllEntries.size()];
    // Starts at zero, so the densities a liquid never sets pass the finite check in Run.
    Record r_{};
    Lines lines_;
    // Once cleared it is never set again, so a failure at any step drops the reading.
    bool finite_ = true;
};

}  // namespace

std::span<const AlternativeInfo> AllAlternatives()
{
    // The table has static storage, so the span stays valid for the whole program.
    return kAlternatives;
}

std::optional<Lines> AlternativeReport(const Reading& reading, Alternative alternative)
{
    // A fresh object for each call keeps changed texts, units and lines from reaching the next
    // report.
    return Calculation(reading, alternative).Run();
}

}  // namespace quorelix::rounding

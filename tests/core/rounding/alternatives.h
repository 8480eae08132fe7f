// A test-only copy of the Calculate command's arithmetic in which one rounding
// step at a time can be done the way a plausible mistake would do it. With
// Alternative::None it must print exactly what the real program prints; each
// other value changes one step and nothing else. The search uses it to find
// readings whose report tells the real step from the mistaken one.
#pragma once

#include <optional>
#include <span>

#include "rounding/reading.h"

namespace quorelix::rounding {

enum class Alternative {
    None,
    // Entry texts: the program reads each text to extended, then stores once.
    TextReadAsDouble,  // text rounded to double first (strtod), then stored
    TextReadAsSingle,  // text rounded straight to single (strtof)
    // Stores: once, to single, directly from extended.
    StoreThroughDouble,  // extended rounded to double, then to single
    // Temperature conversion into kelvin.
    FahrenheitDividedByNine,  // (v - 32) * 5 / 9 instead of * 5 * (1/9)
    FahrenheitOver18,         // (v - 32) / 1.8
    RankineFiveNinths,        // v * 5 * (1/9), without passing through 'F and 'C
    KelvinOffsetExtended,     // 273.15 held in extended instead of double
    // The 1.01974 pressure factor.
    FactorOfExactDecimal,  // reciprocal of 1.01974 itself, not of its double
    FactorHeldInDouble,    // the reciprocal rounded to double
    FactorAsDivision,      // divided by the double 1.01974
    // Liquid: pow(D2/D1, 4) and the root.
    LiquidRatioSingle,       // D2/D1 rounded to single
    LiquidRatioExtended,     // D2/D1 kept in extended, its fourth power too
    LiquidPowerDouble,       // the fourth power rounded to double
    LiquidPowerSingle,       // the fourth power rounded to single
    LiquidRootArgSingle,     // num/den rounded to single
    LiquidRootArgExtended,   // num/den kept in extended
    LiquidRootResultDouble,  // the root rounded to double
    LiquidRootResultSingle,  // the root rounded to single
    // Gas: pow and sqrt arguments and results.
    GasPressureRatioSingle,  // r = P2/P1 rounded to single
    GasExponent1Single,      // e1 = (k - 1)/k rounded to single
    GasExponent2Single,      // e2 = 2/k rounded to single
    GasAreaRatioSingle,      // A2/A1 rounded to single
    GasPowerDouble,          // pow(r, e1) and pow(r, e2) rounded to double
    GasPowerSingle,          // pow(r, e1) and pow(r, e2) rounded to single
    GasRootArgSingle,        // N/Dn rounded to single
    GasRootArgExtended,      // N/Dn kept in extended
    GasRootResultDouble,     // the root rounded to double
    GasRootResultSingle,     // the root rounded to single
    // Flow rate, mass rate and velocities.
    FlowCoefficientFirst,         // (s * C) * A2 instead of s * (C * A2)
    FlowCoefficientAreaSingle,    // C * A2 rounded to single first
    LiquidMassFromStoredFlow,     // W = stored Q * Gamma
    GasMassFromUnroundedFlow,     // W = unrounded flow * Gamma
    VelocitiesFromUnroundedFlow,  // V1, V2 = unrounded flow / A
    GasThroatVelocityFromInlet,   // V2 = stored V1 * A1 / A2
    HourlyFlowSingle,             // Q * 3600 rounded to single
    HourlyFlowUnrounded,          // unrounded flow * 3600
    // Printing.
    PrintTiesAway,  // %f ties rounded away from zero
    // NumberToText, as a unit selector writes the re-expressed number.
    NumberTextTiesToEven,  // halves to even
    NumberTextTruncated,   // digits cut, not rounded
};

struct AlternativeInfo {
    Alternative alternative;
    const char* name;  // the prefix of its test cases
    const char* step;  // the step of the list it changes
};

std::span<const AlternativeInfo> AllAlternatives();

// The panel Calculate writes for the reading with the one step changed, or
// nothing when the reading raises an error or a math report (those readings
// are not used).
std::optional<Lines> AlternativeReport(const Reading& reading, Alternative alternative);

}  // namespace quorelix::rounding

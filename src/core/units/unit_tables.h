// Unit factor tables and the factor rule. A unit is named by its 1-based
// position in its selector's list; row 0 of every table holds 0 and names no
// unit. The factor of a unit is one reference amount expressed in that unit
// (one standard atmosphere, one metre, one kgf/m3).
#pragma once

#include <array>
#include <span>

#include "core/numeric/extended.h"

namespace quorelix {

inline constexpr std::array<double, 12> PressureFactors = {0,       1,        1.01325, 10132.5, 101325, 101325,
                                                           101.325, 0.101325, 760,     10330,   10.33,  14.7};
inline constexpr std::array<double, 5> LengthFactors = {0, 0.001, 1, 100, 1000};
inline constexpr std::array<double, 6> WeightFactors = {0, 1, 0.000001, 0.001, 9.81, 0.00000981};

// The selectors' item lists, in list order (the fourth pressure unit ends in a blank).
inline constexpr std::array<const char*, 11> PressureUnits = {"atm", "bar",  "kgf/m2", "Nt/m2 ", "Pa", "kPa",
                                                              "MPa", "mmHg", "mmH2O",  "mH2O",   "PSI"};
inline constexpr std::array<const char*, 4> LengthUnits = {"km", "m", "cm", "mm"};
inline constexpr std::array<const char*, 5> WeightUnits = {"kgf/m3", "kgf/cm3", "grf/cm3", "Nt/m3", "Nt/cm3"};
inline constexpr std::array<const char*, 4> TemperatureUnits = {"'C", "'F", "'K", "'R"};
inline constexpr std::array<const char*, 1> GasConstantUnits = {"J/kgK"};
inline constexpr std::array<const char*, 2> FluidKinds = {"Liquid", "Gas"};

// Working units: the index of each kind's unit in which the computations run.
inline constexpr int kWorkingPressureUnit = 9;      // mmH2O
inline constexpr int kWorkingLengthUnit = 2;        // m
inline constexpr int kWorkingWeightUnit = 1;        // kgf/m3
inline constexpr int kWorkingTemperatureScale = 3;  // kelvin

// The factor of a unit; an index outside the table names no unit and gives 0.
inline double UnitFactor(std::span<const double> factors, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= factors.size()) return 0.0;
    return factors[static_cast<size_t>(index)];
}

// v in unit `from` expressed in unit `to`: v * F[to] / F[from], the product
// first, in checked extended precision (a source factor of 0 divides by zero).
inline Extended ApplyFactorRule(Extended value, std::span<const double> factors, int from, int to)
{
    return (Ext(value) * UnitFactor(factors, to) / UnitFactor(factors, from)).value();
}

}  // namespace quorelix

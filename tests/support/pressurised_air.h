// The gas reading of a pressurised line that the flowing-mass figures were
// made for, shared by the core, command-line and window tests: its entries,
// the report's lines as the program printed them before those figures
// existed (byte for byte), and the figures themselves as printed.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/state/entry_fields.h"

namespace quorelix::testing {

// Air at 20 'C, P1 = 5000 and P2 = 4000 mmH2O gauge, D1 100 mm, D2 60 mm,
// C 0.985, in the window's initial units; typed in this order.
inline const std::array<std::pair<Entry, const char*>, 6> kPressurisedAirEntries = {{
    {Entry::P2, "4000"},
    {Entry::P1, "5000"},
    {Entry::D1, "100"},
    {Entry::D2, "60"},
    {Entry::C, "0.985"},
    {Entry::T, "20"},
}};

// The report after "Goals:".
inline const std::vector<std::string> kPressurisedAirReport = {
    "Inlet Area                     A1= 0.007854 m²",
    "Throat Area                    A2= 0.002827 m²",
    "Inlet Pressure Head            H1= 4072.316 m",
    "Pressure Head at Throat        H2= 3257.853 m",
    "Inlet Pressure                 P1= 15033.244 kgf/m²",
    "Pressure at Throat             P2= 14052.602 kgf/m²",
    "Inlet Velocity                 V1=   40.027 m/sec",
    "Velocity at Throat             V2=  111.186 m/sec",
    "Density at Local Conditions    ro=    1.228 kg/m³",
    "Density at Inlet              ro1=    1.787 kg/m³",
    "Density at Throat             ro2=    1.670 kg/m³",
    "Flow Rate                       Q= 0.314371 m³/sn   ( 1131.74 m³/h )",
    "Mass Rate                       W=    0.386 kg/sn",
};

// ṁ = Q × ro2 in kg/s and V1 = ṁ / (ro1 × A1) in m/s, as printed with a point
// (flowing_mass_test computes them on its own).
inline constexpr const char* kPressurisedAirMassFlow = "0.525";
inline constexpr const char* kPressurisedAirInletVelocity = "37.416";

}  // namespace quorelix::testing

// Liquid water at 101.325 kPa from 0 to 100 °C: density (IAPWS-IF97 region 1)
// and viscosity (IAPWS 2008), for a lab sheet's water temperature.
#pragma once

#include <optional>

namespace quorelix {

struct WaterProperties {
    double density_kg_m3;            // rho
    double dynamicViscosity_Pa_s;    // mu
    double kinematicViscosity_m2_s;  // nu = mu / rho
    double specificWeight_kgf_m3;    // rho g / g_n: numerically the density with standard gravity
};

// The properties at `celsius` and 101.325 kPa; nothing outside 0 ... 100 °C
// or for a value that is no finite number.
std::optional<WaterProperties> LiquidWaterAt(double celsius);

// Specific volume in m³/kg from the IAPWS-IF97 region 1 equation at any
// temperature (K) and pressure (MPa); the caller keeps to the region (liquid,
// 273.15 ... 623.15 K, up to 100 MPa), nothing here checks it.
double Iapws97Region1SpecificVolume(double kelvin, double megapascal);

// Dynamic viscosity in Pa·s from IAPWS 2008 without the critical enhancement,
// at a temperature (K) and density (kg/m³); nothing here checks the range.
double Iapws2008Viscosity(double kelvin, double density);

}  // namespace quorelix

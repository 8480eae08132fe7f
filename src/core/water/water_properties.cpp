// Liquid water properties: density from the Gibbs free energy equation of
// region 1 of IAPWS-IF97 (Revised Release on the IAPWS Industrial Formulation
// 1997 for the Thermodynamic Properties of Water and Steam), viscosity from the
// Release on the IAPWS Formulation 2008 for the Viscosity of Ordinary Water
// Substance.
#include "core/water/water_properties.h"

#include <cmath>

namespace quorelix {
namespace {

// IF97 region 1: gamma(pi, tau) = sum n_i (7.1 - pi)^I_i (tau - 1.222)^J_i.
struct Region1Term {
    int i;
    int j;
    double n;
};

constexpr Region1Term kRegion1[] = {
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},       {0, 0, -0.37563603672040e1},
    {0, 1, 0.33855169168385e1},       {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},     {0, 5, 0.81214629983568e-3},      {1, -9, 0.28319080123804e-3},
    {1, -7, -0.60706301565874e-3},    {1, -1, -0.18990068218419e-1},    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},     {1, 3, -0.52838357969930e-4},     {2, -3, -0.47184321073267e-3},
    {2, 0, -0.30001780793026e-3},     {2, 1, 0.47661393906987e-4},      {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},   {3, -4, -0.31679644845054e-4},    {3, 0, -0.28270797985312e-5},
    {3, 6, -0.85205128120103e-9},     {4, -5, -0.22425281908000e-5},    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},   {5, -8, -0.40516996860117e-6},    {8, -11, -0.12734301741641e-8},
    {8, -6, -0.17424871230634e-9},    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22}, {31, -40, 0.18228094581404e-23},
    {32, -41, -0.93537087292458e-25},
};

constexpr double kRegion1Pressure_MPa = 16.53;  // p*
constexpr double kRegion1Temperature_K = 1386;  // T*
constexpr double kGasConstant_kJ_kgK = 0.461526;

// IAPWS 2008: reducing values and the coefficients of mu0 and mu1.
constexpr double kCriticalTemperature_K = 647.096;  // T*
constexpr double kCriticalDensity_kg_m3 = 322;      // rho*
constexpr double kViscosityUnit_Pa_s = 1e-6;        // mu*

constexpr double kMu0[4] = {1.67752, 2.20462, 0.6366564, -0.241605};

// H_ij, row i (powers of 1/T - 1) by column j (powers of rho - 1), reduced.
constexpr double kMu1[6][7] = {
    {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
    {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
    {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
    {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
    {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
    {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4},
};

constexpr double kAtmosphere_MPa = 0.101325;
constexpr double kZeroCelsius_K = 273.15;

}  // namespace

double Iapws97Region1SpecificVolume(double kelvin, double megapascal)
{
    const double pi = megapascal / kRegion1Pressure_MPa;
    const double tau = kRegion1Temperature_K / kelvin;
    // gamma_pi = sum -n_i I_i (7.1 - pi)^(I_i - 1) (tau - 1.222)^J_i
    double gammaPi = 0;
    for (const Region1Term& term : kRegion1) {
        if (term.i == 0) continue;
        gammaPi -= term.n * term.i * std::pow(7.1 - pi, term.i - 1) * std::pow(tau - 1.222, term.j);
    }
    // v = R T / p * pi * gamma_pi; R in kJ/(kg K) over p in MPa leaves 1e-3 m³/kg.
    return kGasConstant_kJ_kgK * kelvin / megapascal * pi * gammaPi * 1e-3;
}

double Iapws2008Viscosity(double kelvin, double density)
{
    const double t = kelvin / kCriticalTemperature_K;
    const double rho = density / kCriticalDensity_kg_m3;

    double mu0Divisor = 0;
    for (int i = 0; i < 4; ++i) mu0Divisor += kMu0[i] / std::pow(t, i);
    const double mu0 = 100 * std::sqrt(t) / mu0Divisor;

    // Horner's scheme in both variables.
    const double x = 1 / t - 1;
    const double y = rho - 1;
    double sum = 0;
    for (int i = 5; i >= 0; --i) {
        double row = 0;
        for (int j = 6; j >= 0; --j) row = row * y + kMu1[i][j];
        sum = sum * x + row;
    }
    const double mu1 = std::exp(rho * sum);

    // mu2 (the critical enhancement) is 1: far from the critical point it
    // differs from 1 by less than the formulation's uncertainty.
    return kViscosityUnit_Pa_s * mu0 * mu1;
}

std::optional<WaterProperties> LiquidWaterAt(double celsius)
{
    if (!(celsius >= 0 && celsius <= 100)) return std::nullopt;  // also NaN and infinities
    const double kelvin = celsius + kZeroCelsius_K;
    // Saturation at one atmosphere is 99.97 °C: above it the region 1 equation
    // describes metastable (superheated) liquid, which it does smoothly, so the
    // last few hundredths of a degree are taken from it all the same.
    const double density = 1 / Iapws97Region1SpecificVolume(kelvin, kAtmosphere_MPa);
    const double mu = Iapws2008Viscosity(kelvin, density);
    // Specific weight in kgf/m³ is rho g / g_n; with g = g_n it is the density's number.
    return WaterProperties{density, mu, mu / density, density};
}

}  // namespace quorelix

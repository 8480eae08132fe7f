// Liquid water properties: the IAPWS releases' own check values, familiar
// values across 0 ... 100 °C at one atmosphere, and the temperature range.
#include "core/water/water_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorelix {
namespace {

// IAPWS-IF97, table 5 (region 1). A wrong digit in one of the 34 coefficients
// moves v at 300 K and 3 MPa by a few units of the last published digit, so the
// tolerance is half of that digit.
TEST(Iapws97Region1, ReproducesThePublishedSpecificVolumes)
{
    struct Case {
        double kelvin, megapascal, volume_m3_kg, lastDigit;
    };
    const Case cases[] = {
        {300, 3, 0.100215168e-2, 1e-11},
        {300, 80, 0.971180894e-3, 1e-12},
        {500, 3, 0.120241800e-2, 1e-11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kelvin << " K, " << c.megapascal << " MPa");
        EXPECT_NEAR(Iapws97Region1SpecificVolume(c.kelvin, c.megapascal), c.volume_m3_kg, c.lastDigit / 2);
    }
}

// IAPWS 2008, table 4 (no critical enhancement): liquid and vapour densities,
// so every row of the H_ij table takes part.
TEST(Iapws2008Viscosity, ReproducesThePublishedValuesWithoutTheCriticalEnhancement)
{
    struct Case {
        double kelvin, density, micropascalSeconds;
    };
    const Case cases[] = {
        {298.15, 998, 889.735100},  {298.15, 1200, 1437.649467}, {373.15, 1000, 307.883622}, {433.15, 1, 14.538324},
        {433.15, 1000, 217.685358}, {873.15, 1, 32.619287},      {873.15, 100, 35.802262},   {873.15, 600, 77.430195},
        {1173.15, 1, 44.217245},    {1173.15, 100, 47.640433},   {1173.15, 400, 64.154608},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kelvin << " K, " << c.density << " kg/m3");
        EXPECT_NEAR(Iapws2008Viscosity(c.kelvin, c.density) * 1e6, c.micropascalSeconds, 0.5e-6);
    }
}

TEST(LiquidWater, TwentyDegreesGivesTheTextbookValues)
{
    const auto water = LiquidWaterAt(20);
    ASSERT_TRUE(water.has_value());
    EXPECT_NEAR(water->density_kg_m3, 998.21, 0.01);
    EXPECT_NEAR(water->dynamicViscosity_Pa_s * 1e3, 1.0016, 0.0001);
    EXPECT_NEAR(water->kinematicViscosity_m2_s * 1e6, 1.0034, 0.0001);
    EXPECT_DOUBLE_EQ(water->specificWeight_kgf_m3, water->density_kg_m3);
}

// Table values at one atmosphere; 100 °C is just past boiling, still liquid.
TEST(LiquidWater, KnownValuesAcrossTheRange)
{
    struct Case {
        double celsius, density, densityTolerance, viscosity_mPa_s, viscosityTolerance;
    };
    const Case cases[] = {
        {0, 999.84, 0.01, 1.792, 0.001},
        {4, 999.97, 0.01, 1.567, 0.001},
        {50, 988.0, 0.1, 0.5465, 0.0002},
        {100, 958.35, 0.01, 0.2816, 0.0005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.celsius << " °C");
        const auto water = LiquidWaterAt(c.celsius);
        ASSERT_TRUE(water.has_value());
        EXPECT_NEAR(water->density_kg_m3, c.density, c.densityTolerance);
        EXPECT_NEAR(water->dynamicViscosity_Pa_s * 1e3, c.viscosity_mPa_s, c.viscosityTolerance);
    }
}

// Density rises to its maximum near 4 °C and falls after it; viscosity falls
// throughout, also across saturation at 99.97 °C into the last, metastable step.
TEST(LiquidWater, DensityPeaksNearFourDegreesAndViscosityFallsThroughout)
{
    double previousDensity = 0;
    double previousViscosity = std::numeric_limits<double>::infinity();
    for (int step = 0; step <= 400; ++step) {
        const double celsius = step * 0.25;
        SCOPED_TRACE(testing::Message() << celsius << " °C");
        const auto water = LiquidWaterAt(celsius);
        ASSERT_TRUE(water.has_value());
        if (celsius <= 3.75) {
            EXPECT_GT(water->density_kg_m3, previousDensity);
        } else if (celsius >= 4.25) {
            EXPECT_LT(water->density_kg_m3, previousDensity);
        }
        EXPECT_LT(water->dynamicViscosity_Pa_s, previousViscosity);
        previousDensity = water->density_kg_m3;
        previousViscosity = water->dynamicViscosity_Pa_s;
    }
}

TEST(LiquidWater, NothingOutsideZeroToHundredOrForNonNumbers)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double outside[] = {-1e-9, 100.000001, -273.15, 1e300, std::nan(""), kInf, -kInf};
    for (double celsius : outside) {
        SCOPED_TRACE(celsius);
        EXPECT_FALSE(LiquidWaterAt(celsius).has_value());
    }
    for (double celsius : {0.0, -0.0, 100.0}) {
        SCOPED_TRACE(celsius);
        EXPECT_TRUE(LiquidWaterAt(celsius).has_value());
    }
}

}  // namespace
}  // namespace quorelix

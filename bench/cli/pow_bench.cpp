// What one row of a gas sheet spends in pow: the gas throat velocity takes two
// fractional powers of the pressure ratio in extended precision, which the
// math library computes to its last bit with care (and at a cost that no
// instruction count shows: its x87 steps are microcoded). Beside them, the
// integer power and the root the same computation takes, for scale, and the
// two powers of a row as the sheet takes them (quick_powers.h; in the
// software build every power is pow correctly rounded).
#include <benchmark/benchmark.h>

#include <optional>

#include "core/numeric/extended.h"
#include "core/numeric/math_reports.h"
#include "core/numeric/quick_powers.h"

namespace quorelix {
namespace {

// Pressure ratios of the bench's sheet (absolute, 0.84 to 1) and air's k = 1.4.
constexpr double kRatio = 0.93;
constexpr double kExponent = 0.4 / 1.4;

void BM_FractionalPower(benchmark::State& state)
{
    double x = kRatio;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportedPow(x, kExponent));
        x = x < 0.999 ? x + 1e-7 : kRatio;
    }
}
BENCHMARK(BM_FractionalPower);

void BM_IntegerPower(benchmark::State& state)
{
    double x = kRatio;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportedPow(x, 2));
        x = x < 0.999 ? x + 1e-7 : kRatio;
    }
}
BENCHMARK(BM_IntegerPower);

void BM_Root(benchmark::State& state)
{
    double x = kRatio;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportedSqrt(x));
        x = x < 0.999 ? x + 1e-7 : kRatio;
    }
}
BENCHMARK(BM_Root);

// A gas row's two powers the sheet's way: the base's logarithm once, each
// power from it, the library only where the quick way gives no answer.
void BM_QuickPowersOfARow(benchmark::State& state)
{
    constexpr double kSecondExponent = 2 / 1.4;
    double x = kRatio;
    for (auto _ : state) {
        const QuickPowers base(x);
        const std::optional<Extended> first = base.Power(kExponent);
        const std::optional<Extended> second = base.Power(kSecondExponent);
        benchmark::DoNotOptimize(first ? *first : ReportedPow(x, kExponent));
        benchmark::DoNotOptimize(second ? *second : ReportedPow(x, kSecondExponent));
        x = x < 0.999 ? x + 1e-7 : kRatio;
    }
}
BENCHMARK(BM_QuickPowersOfARow);

}  // namespace
}  // namespace quorelix

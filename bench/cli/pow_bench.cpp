// What one row of a gas sheet spends in pow: the gas throat velocity takes two
// fractional powers of the pressure ratio in extended precision, which the
// math library computes to its last bit with care (and at a cost that no
// instruction count shows: its x87 steps are microcoded). Beside them, the
// integer power and the root the same computation takes, for scale.
#include <benchmark/benchmark.h>

#include "core/platform/math_reports.h"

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

}  // namespace
}  // namespace quorelix

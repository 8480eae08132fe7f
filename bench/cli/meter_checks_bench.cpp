// The meter checks as a sheet's row writes them, the failed checks' briefs:
// through the whole result list (RunMeterChecks, FailedChecksText) and
// through AppendFailedBriefs, on readings shaped like cli_vs_numpy.py's sheet
// (half liquid, half gas, D1 20 - 100 mm, D2 0.3 - 0.8 of D1, P2 0.05 - 0.9 of
// P1, k 1.4, R 287), stored in single precision as Calculate stores them.
// Argument 0: that sheet's mix (about 44 % of its rows fail a check);
// argument 1: only its readings that pass every check.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "core/checks/meter_checks.h"

namespace quorelix {
namespace {

float Stored(double value)
{
    return static_cast<float>(value);
}

std::vector<MeterCheckInput> SheetReadings(bool passingOnly)
{
    std::mt19937_64 random(20261216);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    std::vector<MeterCheckInput> readings;
    for (int row = 0; readings.size() < 1000; ++row) {
        MeterCheckInput in;
        in.gas = row % 2 == 1;
        in.P1 = Stored(uniform(200, 2000));
        in.P2 = Stored(in.P1 * uniform(0.05, 0.9));
        const double d1 = uniform(20, 100);
        in.D1 = Stored(d1 / 1000);
        in.D2 = Stored(d1 * uniform(0.3, 0.8) / 1000);
        in.T = Stored(uniform(0, 40) + 273.15);
        in.Patm = Stored(uniform(10000, 10400));
        in.R = 287;
        in.k = Stored(1.4);
        in.V1 = Stored(uniform(0.2, 10));
        in.V2 = Stored(uniform(1, 120));
        if (passingOnly && !FailedChecksText(RunMeterChecks(in)).empty()) continue;
        readings.push_back(in);
    }
    return readings;
}

// The list of results with their texts, then the failed ones' briefs joined.
void BM_ResultListThenText(benchmark::State& state)
{
    const std::vector<MeterCheckInput> readings = SheetReadings(state.range(0) == 1);
    std::vector<CheckResult> list;
    std::string text;
    size_t row = 0;
    for (auto _ : state) {
        list = RunMeterChecks(readings[row], '.');
        text = FailedChecksText(list);
        benchmark::DoNotOptimize(text.data());
        row = (row + 1) % readings.size();
    }
}

void BM_AppendFailedBriefs(benchmark::State& state)
{
    const std::vector<MeterCheckInput> readings = SheetReadings(state.range(0) == 1);
    std::string text;
    size_t row = 0;
    for (auto _ : state) {
        text.clear();
        AppendFailedBriefs(readings[row], '.', text);
        benchmark::DoNotOptimize(text.data());
        row = (row + 1) % readings.size();
    }
}

BENCHMARK(BM_ResultListThenText)->Arg(0)->Arg(1);
BENCHMARK(BM_AppendFailedBriefs)->Arg(0)->Arg(1);

}  // namespace
}  // namespace quorelix

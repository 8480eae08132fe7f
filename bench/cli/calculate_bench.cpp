// The core's Calculate for one reading, as the window's button runs it: a
// liquid and a gas with the window's initial entries, and the same through
// the command line's runner (fresh state, the entries typed, Calculate).
#include <benchmark/benchmark.h>

#include "cli/reading/window_way.h"
#include "core/errors/error_display.h"
#include "core/errors/message_box.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"

namespace quorelix {
namespace {

// No box is expected; one would only be counted, never shown.
struct QuietBoxes {
    QuietBoxes()
    {
        previous = SetMessageBoxHandler([](const MessageBoxRequest&) {});
    }
    ~QuietBoxes() { SetMessageBoxHandler(previous); }
    MessageBoxHandler previous;
};

void CalculateOnce(benchmark::State& state, bool gas)
{
    QuietBoxes quiet;
    ResetCalculationState();
    MemoryForm form('.');
    if (gas) DispatchEvent([&] { ChangeFluid(form, 1); });
    for (auto _ : state) {
        const bool ok = DispatchEvent([&] { Calculate(form); });
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(CalcState.Q);
    }
}

void BM_CalculateLiquid(benchmark::State& state)
{
    CalculateOnce(state, false);
}
void BM_CalculateGas(benchmark::State& state)
{
    CalculateOnce(state, true);
}

// One whole reading of a sheet row: fresh state and form, entries typed, Calculate.
void RunnerReading(benchmark::State& state, bool gas)
{
    QuietBoxes quiet;
    cli::WindowWayRunner runner;
    cli::Reading reading;
    reading.fluid = gas ? 1 : 0;
    reading.entries[static_cast<size_t>(Entry::P1)] = "612.5";
    reading.entries[static_cast<size_t>(Entry::P2)] = "48.25";
    reading.entries[static_cast<size_t>(Entry::D1)] = "52";
    reading.entries[static_cast<size_t>(Entry::D2)] = "31.5";
    reading.entries[static_cast<size_t>(Entry::C)] = "0.93";
    if (gas) {
        reading.entries[static_cast<size_t>(Entry::T)] = "17.5";
        reading.entries[static_cast<size_t>(Entry::Patm)] = "10210";
        reading.entries[static_cast<size_t>(Entry::R)] = "287.1";
    }
    for (auto _ : state) {
        const bool ok = runner.Run(reading);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(runner.Panel().data());
    }
}

void BM_RunnerLiquid(benchmark::State& state)
{
    RunnerReading(state, false);
}
void BM_RunnerGas(benchmark::State& state)
{
    RunnerReading(state, true);
}

BENCHMARK(BM_CalculateLiquid);
BENCHMARK(BM_CalculateGas);
BENCHMARK(BM_RunnerLiquid);
BENCHMARK(BM_RunnerGas);

}  // namespace
}  // namespace quorelix

// The software extended format against the x87's own long double: add, mul,
// div and sqrt on realistic operands (independent operations, and a chain in
// which each result feeds the next, as a row's formula does), and pow on a gas
// row's arguments: the correctly rounded soft pow, MPFR alone and powl.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "core/numeric/soft/soft_extended.h"
#include "core/numeric/soft/soft_pow.h"

namespace quorelix::soft {
namespace {

constexpr std::size_t kCount = 1024;  // a power of two: the index wraps with a mask

// The soft and native vectors hold the same quotients at the same index, so each pair of
// benchmarks works on equal inputs. The plain doubles a and b are separate draws that only the pow
// benchmarks read; softA and nativeA are not made from them.
struct Operands {
    std::vector<double> a;
    std::vector<double> b;
    std::vector<SoftExtended> softA;
    std::vector<SoftExtended> softB;
    std::vector<long double> nativeA;
    std::vector<long double> nativeB;
};

// Quotients of doubles of ordinary size: full 64-bit significands.
const Operands& TheOperands()
{
    // Filled on the first call and kept for the life of the program. The benchmarks call this
    // before their timed loops, so the filling is not measured.
    static const Operands operands = [] {
        Operands o;
        // The fixed seed gives the same operands on each run, which keeps timings comparable.
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> unit(0.5, 2.0);
        for (std::size_t i = 0; i < kCount; ++i) {
            // a lies between 500 and 2000 and c between 0.5 and 2, so a / c stays between 250 and
            // 4000, and b / c between 0.25 and 4: no zero divisor, no negative root.
            const double a = unit(random) * 1000;
            const double b = unit(random);
            const double c = unit(random);
            // A draw of 1.25 gives 0.5 + 0.5 * 0.75 / 1.5 = 0.75 here, and the same draw on the
            // next line would give 0.2 + 2.8 * 0.5 = 1.6.
            o.a.push_back(0.5 + 0.5 * (unit(random) - 0.5) / 1.5);  // a pressure ratio in [0.5, 1)
            o.b.push_back(0.2 + 2.8 * (unit(random) - 0.5) / 1.5);  // an exponent in (0.2, 3)
            o.softA.push_back(Div(FromDouble(a), FromDouble(c)));
            o.softB.push_back(Div(FromDouble(b), FromDouble(c)));
            // The cast comes before the division: dividing two doubles first would leave a
            // quotient already rounded to 53 bits.
            o.nativeA.push_back(static_cast<long double>(a) / c);
            o.nativeB.push_back(static_cast<long double>(b) / c);
        }
        return o;
    }();
    return operands;
}

template <typename Op>
void Independent(benchmark::State& state, const std::vector<SoftExtended>& a, const std::vector<SoftExtended>& b, Op op)
{
    // No result feeds the next operation, so the processor may overlap successive ones; the chains
    // below prevent that.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(a[i], b[i]));
        // 1023 + 1 = 1024, masked with 1023, is 0 again, without a division in the timed loop.
        i = (i + 1) & (kCount - 1);
    }
}

template <typename Op>
void IndependentNative(benchmark::State& state, const std::vector<long double>& a, const std::vector<long double>& b,
                       Op op)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(a[i], b[i]));
        i = (i + 1) & (kCount - 1);
    }
}

void BM_SoftAdd(benchmark::State& s)
{
    Independent(s, TheOperands().softA, TheOperands().softB, Add);
}
void BM_NativeAdd(benchmark::State& s)
{
    IndependentNative(s, TheOperands().nativeA, TheOperands().nativeB,
                      [](long double a, long double b) { return a + b; });
}
void BM_SoftMul(benchmark::State& s)
{
    Independent(s, TheOperands().softA, TheOperands().softB, Mul);
}
void BM_NativeMul(benchmark::State& s)
{
    IndependentNative(s, TheOperands().nativeA, TheOperands().nativeB,
                      [](long double a, long double b) { return a * b; });
}
void BM_SoftDiv(benchmark::State& s)
{
    Independent(s, TheOperands().softA, TheOperands().softB, Div);
}
void BM_NativeDiv(benchmark::State& s)
{
    IndependentNative(s, TheOperands().nativeA, TheOperands().nativeB,
                      [](long double a, long double b) { return a / b; });
}
void BM_SoftSqrt(benchmark::State& s)
{
    // The second operand is ignored; taking it lets the root share the loop of the two-operand
    // operations.
    Independent(s, TheOperands().softA, TheOperands().softB, [](SoftExtended a, SoftExtended) { return Sqrt(a); });
}
void BM_NativeSqrt(benchmark::State& s)
{
    IndependentNative(s, TheOperands().nativeA, TheOperands().nativeB,
                      [](long double a, long double) { return std::sqrt(a); });
}
BENCHMARK(BM_SoftAdd);
BENCHMARK(BM_NativeAdd);
BENCHMARK(BM_SoftMul);
BENCHMARK(BM_NativeMul);
BENCHMARK(BM_SoftDiv);
BENCHMARK(BM_NativeDiv);
BENCHMARK(BM_SoftSqrt);
BENCHMARK(BM_NativeSqrt);

// A dependent chain: x = (x * a + b) / a, four operations a step.
void BM_SoftChain(benchmark::State& state)
{
    const Operands& o = TheOperands();
    SoftExtended x = FromDouble(1.0);
    std::size_t i = 0;
    for (auto _ : state) {
        // Adding and then subtracting the same operand brings x back close to where it was, so it
        // neither grows nor vanishes over millions of steps: with x = 1, a = 1000 and b = 2 it
        // goes 1000, 1002, 1000, 1.
        x = Div(Sub(Add(Mul(x, o.softA[i]), o.softB[i]), o.softB[i]), o.softA[i]);
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kCount - 1);
    }
}
void BM_NativeChain(benchmark::State& state)
{
    const Operands& o = TheOperands();
    long double x = 1.0L;
    std::size_t i = 0;
    for (auto _ : state) {
        // Evaluated left to right, the same four steps as the soft chain; under standard
        // floating-point rules the compiler may not cancel the addition against the subtraction,
        // since each one rounds.
        x = (x * o.nativeA[i] + o.nativeB[i] - o.nativeB[i]) / o.nativeA[i];
        benchmark::DoNotOptimize(x);
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_SoftChain);
BENCHMARK(BM_NativeChain);

void BM_SoftPow(benchmark::State& state)
{
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        // The arguments are plain doubles, and the index cycles through all pairs, so the time is
        // an average over many ratios and exponents.
        benchmark::DoNotOptimize(PowCorrectlyRounded(o.a[i], o.b[i]));
        i = (i + 1) & (kCount - 1);
    }
}
void BM_MpfrPow(benchmark::State& state)
{
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PowExact(o.a[i], o.b[i]));
        i = (i + 1) & (kCount - 1);
    }
}
void BM_NativePowl(benchmark::State& state)
{
    const Operands& o = TheOperands();
    std::size_t i = 0;
    for (auto _ : state) {
        // The casts select the long double overload; with two doubles std::pow would compute in
        // double.
        benchmark::DoNotOptimize(std::pow(static_cast<long double>(o.a[i]), static_cast<long double>(o.b[i])));
        i = (i + 1) & (kCount - 1);
    }
}
BENCHMARK(BM_SoftPow);
BENCHMARK(BM_MpfrPow);
BENCHMARK(BM_NativePowl);

}  // namespace
}  // namespace quorelix::soft

// rounding_search [seed] [readings]: looks for readings whose report tells each
// rounding step from the mistaken alternatives of alternatives.h, and prints
// two or three of them per alternative as rows for rounding_steps_test.cpp.
//
// Most steps show up in random realistic readings. A few change a stored value
// only when an intermediate lies within an extended or double unit of a
// single-precision midpoint, or when a printed value is an exact tie; for
// those the search builds such readings on purpose. Every reading is first
// checked: the harness without alternative must print what the real program
// prints.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/flow/constants.h"
#include "core/flow/report_line.h"
#include "core/numeric/fixed_number.h"
#include "rounding/alternatives.h"
#include "rounding/reading.h"

namespace quorelix::rounding {
namespace {

using ld = long double;

std::mt19937_64 rng;

double Uniform(double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

std::string Fixed(double v, int decimals)
{
    char buffer[64];
    return std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals).ptr);
}

template <class T>
std::string Shortest(T v)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

std::string Scientific(ld v, int digits)
{
    char buffer[80];
    return std::string(buffer,
                       std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits).ptr);
}

template <class T>
T Pick(std::initializer_list<T> items)
{
    return items.begin()[std::uniform_int_distribution<size_t>(0, items.size() - 1)(rng)];
}

// Types `text` into `entry`, replacing an earlier text for it.
void Set(Reading& r, Entry entry, std::string text)
{
    for (auto& [e, t] : r.texts)
        if (e == entry) {
            t = std::move(text);
            return;
        }
    r.texts.push_back({entry, std::move(text)});
}

// --- Random realistic readings ------------------------------------------------

Reading RandomLiquid()
{
    Reading r;
    r.fluid = kLiquid;
    const double d1 = Uniform(20, 300);
    const double d2 = d1 * Uniform(0.35, 0.8);
    const double p1 = Uniform(200, 30000);
    const double p2 = p1 - Uniform(10, 0.95 * p1);
    r.texts = {{Entry::D1, Fixed(d1, 1)},
               {Entry::D2, Fixed(d2, 1)},
               {Entry::P1, Fixed(p1, Pick({0, 1, 2}))},
               {Entry::P2, Fixed(p2, Pick({0, 1, 2}))},
               {Entry::Gamma, Fixed(Uniform(650, 1600), Pick({0, 1}))},
               {Entry::C, Fixed(Uniform(0.9, 0.995), 3)}};
    return r;
}

Reading RandomGas()
{
    Reading r;
    r.fluid = kGas;
    const double d1 = Uniform(20, 300);
    const double d2 = d1 * Uniform(0.35, 0.8);
    const double p1 = Uniform(50, 3000);
    const double p2 = p1 - Uniform(5, 0.95 * p1);
    r.texts = {{Entry::D1, Fixed(d1, 1)},
               {Entry::D2, Fixed(d2, 1)},
               {Entry::P1, Fixed(p1, Pick({0, 1}))},
               {Entry::P2, Fixed(p2, Pick({0, 1}))},
               {Entry::C, Fixed(Uniform(0.9, 0.995), 3)},
               {Entry::T, Fixed(Uniform(-20, 50), 1)},
               {Entry::Patm, Fixed(Uniform(9000, 10500), 0)},
               {Entry::R, Pick<std::string>({"287", "296.8", "259.8", "188.9", "518.3"})},
               {Entry::k, Pick<std::string>({"1.4", "1.3", "1.31", "1.67"})}};
    return r;
}

// A large gas line, where the mass rate and the flow rate print with more of
// their single-precision digits.
Reading RandomLargeGas()
{
    Reading r = RandomGas();
    const double d1 = Uniform(800, 3000);
    Set(r, Entry::D1, Fixed(d1, 0));
    Set(r, Entry::D2, Fixed(d1 * Uniform(0.35, 0.8), 0));
    return r;
}

// --- Readings built near a single-precision midpoint ---------------------------

// A midpoint between two adjacent singles whose lower one has an even last
// bit, so that an exact tie rounds down; both singles print differently.
double EvenMidpoint(float lo, float hi, int decimals)
{
    for (;;) {
        float f = static_cast<float>(Uniform(lo, hi));
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        if (bits & 1) f = std::nextafter(f, 0.0f);
        const float g = std::nextafter(f, INFINITY);
        if (FormatFixed(f, 8, decimals) != FormatFixed(g, 8, decimals)) return (static_cast<double>(f) + g) / 2;
    }
}

// P1 just above a midpoint: by half a double unit (a double reading rounds it
// onto the midpoint), by less than half an extended unit (the extended reading
// does), and P1 typed in atm so that the conversion's product lands there.
std::vector<Reading> NearMidpointEntries(int count)
{
    std::vector<Reading> out;
    for (int i = 0; i < count; ++i) {
        const double m = EvenMidpoint(16384, 32768, 3);
        std::string t = Fixed(m, 13);
        t.back() = '1';
        out.push_back(Reading{kLiquid, {}, {{Entry::P1, t}}, {}});
        t = Fixed(m, 17);
        t.back() = '1';
        out.push_back(Reading{kLiquid, {}, {{Entry::P1, t}}, {}});
        Units atm;
        atm.P1 = 1;
        out.push_back(Reading{kLiquid, atm, {{Entry::P1, Scientific((m + 5e-13L) / 10330, 24)}}, {}});
    }
    return out;
}

// The stored T within a few units of the extended kelvin value of a midpoint,
// typed in 'C, 'F and 'R.
std::vector<Reading> NearMidpointTemperatures(int count)
{
    std::vector<Reading> out;
    constexpr ld kOneNinth = 1.0L / 9.0L;
    const ld offset = 273.15;
    for (int i = 0; i < count; ++i) {
        const ld m = EvenMidpoint(263, 323, 3);
        for (int scale : {1, 2, 4}) {
            const ld v0 = scale == 1   ? m - offset
                          : scale == 2 ? (m - offset) * 1.8L + 32
                                       : (m - offset) * 1.8L + 491.67L;
            double v = static_cast<double>(v0);
            for (int j = 0; j < 8; ++j) v = std::nextafter(v, -INFINITY);
            for (int j = 0; j < 16; ++j, v = std::nextafter(v, INFINITY)) {
                const ld x = v;
                const ld k = scale == 1   ? x + offset
                             : scale == 2 ? (x - 32) * 5 * kOneNinth + offset
                                          : (x - 32 - static_cast<ld>(459.67)) * 5 * kOneNinth + offset;
                if (std::fabs(k - m) > 3e-14L) continue;
                Reading r = RandomGas();
                r.units.T = scale;
                Set(r, Entry::T, Scientific(v, 17));
                out.push_back(r);
            }
        }
    }
    return out;
}

// The absolute throat pressure (Patm plus a gauge P2 near zero) whose product
// with the factor lies next to a midpoint.
std::vector<Reading> NearMidpointPressures(int limit, float maxGauge)
{
    std::vector<Reading> out;
    for (float patm = 10000; static_cast<int>(out.size()) < limit && patm < 10500;
         patm = std::nextafter(patm, INFINITY)) {
        const ld lo = patm * kPressureFactor;
        const ld hi = (patm + static_cast<ld>(maxGauge)) * kPressureFactor;
        float s = static_cast<float>(lo);
        ld m = (static_cast<ld>(s) + std::nextafter(s, INFINITY)) / 2;
        if (m <= lo) {
            s = std::nextafter(s, INFINITY);
            m = (static_cast<ld>(s) + std::nextafter(s, INFINITY)) / 2;
        }
        if (!(m > lo && m < hi)) continue;
        float p2 = static_cast<float>(m / kPressureFactor - patm);
        for (int j = 0; j < 2; ++j) p2 = std::nextafter(p2, 0.0f);
        for (int j = 0; j < 5; ++j, p2 = std::nextafter(p2, INFINITY)) {
            Reading r = RandomGas();
            Set(r, Entry::Patm, Shortest(patm));
            Set(r, Entry::P2, Shortest(p2));
            out.push_back(r);
        }
    }
    return out;
}

// Typed values that are exact binary fractions, so that a printed value is an
// exact tie; and diameters in metres re-expressed in mm or cm by the selector.
std::vector<Reading> TiesAndUnitChanges(int count)
{
    std::vector<Reading> out;
    for (int i = 0; i < count; ++i) {
        Reading r = RandomLiquid();
        const int n = std::uniform_int_distribution<int>(0, 15)(rng);
        Set(r, Pick({Entry::P1, Entry::P2, Entry::Gamma}), Fixed(std::floor(Uniform(100, 900)) + n / 16.0, 4));
        out.push_back(r);

        Reading u = RandomLiquid();
        u.units.D1 = 2;
        const int j = std::uniform_int_distribution<int>(0, 63)(rng) * 2 + 1;
        Set(u, Entry::D1, Fixed(0.5 + j / 256.0, 8));
        Set(u, Entry::D2, "300");
        u.change = UnitChange{Entry::D1, 3};
        out.push_back(u);

        Reading c = RandomLiquid();
        Set(c, Entry::D1, Fixed(Uniform(100, 300), 4));
        c.change = UnitChange{Entry::D1, 2};
        out.push_back(c);
    }
    return out;
}

// --- Comparison and output ---------------------------------------------------

const char* EntryName(Entry e)
{
    static const char* const names[] = {"P1", "P2", "D1", "D2", "Gamma", "C", "T", "Patm", "R", "k"};
    return names[static_cast<size_t>(e)];
}

struct Hit {
    Reading reading;
    std::vector<std::pair<size_t, std::string>> lines;  // the real lines that differ
};

void PrintRow(const AlternativeInfo& info, int n, const Hit& hit)
{
    const Reading& r = hit.reading;
    const Units& u = r.units;
    std::printf("    {\"%s_%s%d\",\n     {%s, {%d, %d, %d, %d, %d, %d, %d}, {", info.step, info.name, n,
                r.fluid == kLiquid ? "kLiquid" : "kGas", u.P1, u.P2, u.D1, u.D2, u.Sg, u.Pa, u.T);
    for (size_t i = 0; i < r.texts.size(); ++i)
        std::printf("%s{Entry::%s, \"%s\"}", i ? ", " : "", EntryName(r.texts[i].first), r.texts[i].second.c_str());
    if (r.change)
        std::printf("}, UnitChange{Entry::%s, %d}},\n     {", EntryName(r.change->selector), r.change->position);
    else
        std::printf("}, std::nullopt},\n     {");
    for (size_t i = 0; i < hit.lines.size(); ++i)
        std::printf("%s{%zu, \"%s\"}", i ? ",\n      " : "", hit.lines[i].first, hit.lines[i].second.c_str());
    std::printf("}},\n");
}

}  // namespace
}  // namespace quorelix::rounding

int main(int argc, char** argv)
{
    using namespace quorelix::rounding;
    const unsigned long seed = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 12;
    const int count = argc > 2 ? std::atoi(argv[2]) : 20000;
    rng.seed(seed);

    std::vector<Reading> readings;
    for (int i = 0; i < count; ++i) readings.push_back(i % 2 ? RandomGas() : RandomLiquid());
    for (int i = 0; i < count / 4; ++i) readings.push_back(RandomLargeGas());
    for (auto&& set : {NearMidpointEntries(40), NearMidpointTemperatures(400), NearMidpointPressures(3000, 1e-5f),
                       NearMidpointPressures(3000, 7e-9f), TiesAndUnitChanges(300)})
        readings.insert(readings.end(), set.begin(), set.end());

    std::map<std::pair<Alternative, int>, std::vector<Hit>> hits;  // by fluid kind
    std::map<Alternative, int> found;
    int used = 0, mismatches = 0;
    for (const Reading& reading : readings) {
        std::vector<std::string> boxes;
        const Lines real = RunReal(reading, &boxes);
        const auto none = AlternativeReport(reading, Alternative::None);
        if (!none || !boxes.empty()) continue;
        ++used;
        if (*none != real) {
            if (++mismatches <= 3) {
                std::fprintf(stderr, "harness differs from the program on a reading:\n");
                for (size_t i = 0; i < std::max(real.size(), none->size()); ++i)
                    std::fprintf(stderr, "  %s | %s\n", i < real.size() ? real[i].c_str() : "",
                                 i < none->size() ? (*none)[i].c_str() : "");
            }
            continue;
        }
        for (const AlternativeInfo& info : AllAlternatives()) {
            const auto alt = AlternativeReport(reading, info.alternative);
            if (!alt || *alt == real) continue;
            ++found[info.alternative];
            auto& list = hits[{info.alternative, reading.fluid}];
            if (list.size() >= 2) continue;
            Hit hit{reading, {}};
            for (size_t i = 0; i < real.size(); ++i)
                if (i >= alt->size() || (*alt)[i] != real[i]) hit.lines.push_back({i, real[i]});
            list.push_back(hit);
        }
    }
    std::fprintf(stderr, "seed %lu: %d readings used, %d harness mismatches\n", seed, used, mismatches);
    for (const AlternativeInfo& info : AllAlternatives()) {
        std::fprintf(stderr, "  %-28s %-20s %6d readings differ\n", info.name, info.step, found[info.alternative]);
        // Two rows: one of each fluid kind when the step shows in both.
        const auto& liquid = hits[{info.alternative, kLiquid}];
        const auto& gas = hits[{info.alternative, kGas}];
        std::vector<Hit> rows;
        if (!liquid.empty() && !gas.empty())
            rows = {liquid[0], gas[0]};
        else
            rows = liquid.empty() ? gas : liquid;
        int n = 1;
        for (const Hit& hit : rows) PrintRow(info, n++, hit);
    }
    return mismatches == 0 ? 0 : 1;
}

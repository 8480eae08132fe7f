// The sixteen temperature conversions, each written out as evaluated.
#include "core/units/temperature.h"

namespace quorelix {
namespace {

constexpr long double kOneFifth = 0.2L;
constexpr long double kOneNinth = 1.0L / 9.0L;
constexpr double kKelvinOffset = 273.15;
constexpr double kRankineOffset = 459.67;

}  // namespace

long double ConvertTemperature(double value, int from, int to)
{
    const long double v = value;
    if (from < 1 || from > 4 || to < 1 || to > 4) return 0.0L;
    switch (from * 10 + to) {
        case 11:
            return v;
        case 12:
            return v * 9 * kOneFifth + 32;
        case 13:
            return v + kKelvinOffset;
        case 14:
            return v * 9 * kOneFifth + 32 + kRankineOffset;
        case 21:
            return (v - 32) * 5 * kOneNinth;
        case 22:
            return v;
        case 23:
            return (v - 32) * 5 * kOneNinth + kKelvinOffset;
        case 24:
            return v + kRankineOffset;
        case 31:
            return v - kKelvinOffset;
        case 32:
            return (v - kKelvinOffset) * 9 * kOneFifth + 32;
        case 33:
            return v;
        case 34:
            return (v - kKelvinOffset) * 9 * kOneFifth + 32 + kRankineOffset;
        case 41:
            return (v - 32 - kRankineOffset) * 5 * kOneNinth;
        case 42:
            return v - kRankineOffset;
        case 43:
            return (v - 32 - kRankineOffset) * 5 * kOneNinth + kKelvinOffset;
        default:
            return v;  // 44
    }
}

}  // namespace quorelix

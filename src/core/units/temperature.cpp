// The sixteen temperature conversions, each written out as evaluated.
#include "core/units/temperature.h"

#include "core/numeric/extended.h"

namespace quorelix {
namespace {

// Kept in extended precision because neither fraction is finite in binary: a double here would
// bring its coarser rounding into the scaled conversions.
constexpr Extended kOneFifth = QUORELIX_EXTENDED_CONSTANT(0.2L, 16380, 0xCCCCCCCCCCCCCCCDu);
constexpr Extended kOneNinth = QUORELIX_EXTENDED_CONSTANT(1.0L / 9.0L, 16379, 0xE38E38E38E38E38Eu);
constexpr double kKelvinOffset = 273.15;
constexpr double kRankineOffset = 459.67;

}  // namespace

Extended ConvertTemperature(double value, int from, int to)
{
    const Extended v = value;
    // Must come before the switch, whose key is unique only for single digits: from 1 to 14 would
    // also give 24 and run the Fahrenheit to Rankine case.
    if (from < 1 || from > 4 || to < 1 || to > 4) return 0.0;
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
            // 212 'F: 180 * 5 = 900, a ninth of it is 100, plus 273.15 gives 373.15 K.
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
            // The two offsets are taken off one after the other; folding them into one constant
            // could change the last bits.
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

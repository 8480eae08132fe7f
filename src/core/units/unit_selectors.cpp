// Unit selector handlers. The new index is set before the text is rewritten, so
// the density estimate that a rewrite of T or Patm raises reads the new number
// in its new unit.
#include "core/units/unit_selectors.h"

#include <cstdint>
#include <span>

#include "core/state/calc_state.h"
#include "core/platform/extended.h"
#include "core/units/number_text.h"
#include "core/units/temperature.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

constexpr int kSelectorDigits = 6;

struct FactorRow {
    std::span<const double> factors;
    std::int32_t& index;
};

FactorRow RowOf(UnitSelector selector)
{
    switch (selector) {
        case UnitSelector::P1:
            return {PressureFactors, idx_P1};
        case UnitSelector::P2:
            return {PressureFactors, idx_P2};
        case UnitSelector::D1:
            return {LengthFactors, idx_D1};
        case UnitSelector::D2:
            return {LengthFactors, idx_D2};
        case UnitSelector::Sg:
            return {WeightFactors, idx_Sg};
        case UnitSelector::Pa:
            return {PressureFactors, idx_Pa};
        case UnitSelector::T:
            break;
    }
    return {PressureFactors, idx_Pa};  // not reached: T has no factor table
}

size_t UnitCount(UnitSelector selector)
{
    return selector == UnitSelector::T ? 4 : RowOf(selector).factors.size() - 1;
}

}  // namespace

Entry EntryOf(UnitSelector selector)
{
    switch (selector) {
        case UnitSelector::P1:
            return Entry::P1;
        case UnitSelector::P2:
            return Entry::P2;
        case UnitSelector::D1:
            return Entry::D1;
        case UnitSelector::D2:
            return Entry::D2;
        case UnitSelector::Sg:
            return Entry::Gamma;
        case UnitSelector::Pa:
            return Entry::Patm;
        case UnitSelector::T:
            return Entry::T;
    }
    return Entry::T;
}

void ChangeUnit(FormView& view, UnitSelector selector, int position)
{
    if (position < 0 || static_cast<size_t>(position) >= UnitCount(selector)) return;
    const int newUnit = position + 1;
    const Entry entry = EntryOf(selector);
    const char separator = view.DecimalSeparator();

    if (selector == UnitSelector::T) {
        const long double v = TextToNumberOr(view.EntryText(entry), 0, separator);
        const long double w = ConvertTemperature(checked::ToDouble(v), idx_T, newUnit);
        idx_T = newUnit;
        view.SetEntryText(entry, NumberToText(w, kSelectorDigits, separator));
        return;
    }

    FactorRow row = RowOf(selector);
    const long double v = TextToNumber(view.EntryText(entry), separator);
    const long double w = ApplyFactorRule(v, row.factors, row.index, newUnit);
    row.index = newUnit;
    view.SetEntryText(entry, NumberToText(w, kSelectorDigits, separator));
}

}  // namespace quorelix

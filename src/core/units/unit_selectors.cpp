// Unit selector handlers. The new index is set before the text is rewritten, so
// the density estimate that a rewrite of T or Patm raises reads the new number
// in its new unit.
#include "core/units/unit_selectors.h"

#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/units/temperature.h"

namespace quorelix {
namespace {

constexpr int kSelectorDigits = 6;

}  // namespace

void ChangeUnit(FormView& view, Entry entry, int position)
{
    const UnitSelectorRow* selector = EntryFieldOf(entry).selector;
    if (selector == nullptr || selector->conversion == UnitConversion::None) return;
    if (position < 0 || static_cast<size_t>(position) >= selector->units.size()) return;
    const int newUnit = position + 1;
    std::int32_t& index = selector->index();
    const char separator = view.DecimalSeparator();

    if (selector->conversion == UnitConversion::TemperatureScale) {
        const Extended v = TextToNumberOr(view.EntryText(entry), 0, separator);
        const Extended w = ConvertTemperature(checked::ToDouble(v), index, newUnit);
        index = newUnit;
        view.SetEntryText(entry, NumberToText(w, kSelectorDigits, separator));
        return;
    }

    const Extended v = TextToNumber(view.EntryText(entry), separator);
    const Extended w = ApplyFactorRule(v, selector->factors, index, newUnit);
    index = newUnit;
    view.SetEntryText(entry, NumberToText(w, kSelectorDigits, separator));
}

}  // namespace quorelix

// The window's way. The steps follow a user at the window:
//  1. the Gamma unit, whose selector can only be picked while the fluid is a
//     liquid, so a user picks it before switching;
//  2. "Gas" in the fluid selector (the density estimate runs);
//  3. the other units, each setting its index without re-expressing the text,
//     as if picked before the number is typed. In gas mode a new T or Patm
//     unit changes what the field means, and the window's selector raises the
//     density estimate through the field's rewrite: so does this;
//  4. the entries in tab order, each as one text change: in gas mode a change
//     of T, Patm or R runs the density estimate; in liquid mode those fields
//     are disabled and raise nothing;
//  5. Calculate, then the meter checks of the converted entries.
#include "cli/reading/window_way.h"

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {

WindowWayRunner::WindowWayRunner() : pointForm_('.'), commaForm_(','), form_('.') {}

bool WindowWayRunner::Run(const Reading& reading, std::optional<double> nu)
{
    Prepare(reading);
    checks_.clear();
    std::optional<TCalcState> converted;
    const bool calculated = DispatchEvent([&] { Calculate(form_, &converted); });
    if (converted)
        checks_ =
            RunMeterChecks(MeterCheckInputFrom(*converted, calculated ? &CalcState : nullptr, idx_fluid != 0, nu));
    return calculated;
}

void WindowWayRunner::Prepare(const Reading& reading)
{
    ResetCalculationState();
    form_ = reading.separator == ',' ? commaForm_ : pointForm_;
    const bool gas = reading.fluid != 0;

    const size_t gammaUnit = static_cast<size_t>(Entry::Gamma);
    if (reading.units[gammaUnit] != 0) idx_Sg = reading.units[gammaUnit];

    if (gas) DispatchEvent([&] { ChangeFluid(form_, 1); });

    for (const EntryFieldRow& field : kEntryFields) {
        const int unit = reading.units[static_cast<size_t>(field.entry)];
        if (unit == 0 || field.selector == nullptr || field.entry == Entry::Gamma) continue;
        if (field.selector->index == nullptr) continue;  // R: one unit, no index
        std::int32_t& index = field.selector->index();
        const bool changed = index != unit;
        index = unit;
        // The estimate reads T and Patm in their units: a new unit is a new reading.
        if (gas && changed && field.estimatesDensity) DispatchEvent([&] { EstimateGasDensity(form_); });
    }

    for (Entry entry : kEntryTabOrder) {
        const auto& text = reading.entries[static_cast<size_t>(entry)];
        if (!text) continue;
        if (gas)
            form_.SetEntryText(entry, std::string(*text));
        else
            form_.SetEntryTextQuietly(entry, std::string(*text));
    }
}

}  // namespace quorelix::cli

// Running a reading through the real Calculate command.
#include "rounding/reading.h"

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "support/box_recorder.h"

namespace quorelix::rounding {

// Replays a described reading on an in-memory form and hands back the panel lines. RunReal resets
// the shared calculation state, sets the global unit indices directly, then types the texts,
// applies the optional unit change and dispatches Calculate, in that order. TextOf runs nothing:
// it starts from the initial entry text and lets the last matching typed text win.
std::string TextOf(const Reading& reading, Entry entry)
{
    std::string text = InitialEntryText(entry, '.');
    for (const auto& [e, t] : reading.texts)
        if (e == entry) text = t;
    return text;
}

Lines RunReal(const Reading& reading, std::vector<std::string>* boxes)
{
    testing::BoxRecorder recorder;
    ResetCalculationState();
    MemoryForm form('.');
    idx_P1 = reading.units.P1;
    idx_P2 = reading.units.P2;
    idx_D1 = reading.units.D1;
    idx_D2 = reading.units.D2;
    idx_Sg = reading.units.Sg;
    idx_Pa = reading.units.Pa;
    idx_T = reading.units.T;
    if (reading.fluid != kLiquid) DispatchEvent([&] { ChangeFluid(form, reading.fluid); });
    for (const auto& [entry, text] : reading.texts) {
        if (reading.fluid == kLiquid)
            form.SetEntryTextQuietly(entry, text);  // gas fields are disabled in liquid mode
        else
            form.SetEntryText(entry, text);
    }
    if (reading.change) DispatchEvent([&] { ChangeUnit(form, reading.change->selector, reading.change->position); });
    DispatchEvent([&] { Calculate(form); });
    // The recorder dies with this call, so its texts are copied out first; a null `boxes` simply
    // drops them.
    if (boxes) *boxes = recorder.Texts();
    return form.Results();
}

}  // namespace quorelix::rounding

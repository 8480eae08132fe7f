// The sheet-wide edits that follow the main window's rules: the decimal
// separator, the fluid switch and the gas density estimate.
#include "core/lab/lab_document.h"

#include "core/errors/error_display.h"
#include "core/flow/gas_density.h"
#include "core/lab/calc_state_guard.h"
#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"

namespace quorelix {
namespace {

void Transcribe(std::string& text, char from, char to)
{
    if (from == to || !ParseNumber(text, from)) return;
    for (char& c : text)
        if (c == from) c = to;
}

// Runs `operation` on an in-memory form holding the meter's texts and units,
// then takes the Gamma text it leaves; the window's record and boxes are
// left alone.
template <class Operation>
void RunOnMeterForm(LabMeter& meter, Operation operation)
{
    CalcStateGuard keepWindowState;
    BoxCapture boxes;
    MemoryForm form(meter.separator);
    LoadLabMeter(meter, form);
    DispatchEvent([&] { operation(form); });
    meter.Gamma = form.EntryText(Entry::Gamma);
}

}  // namespace

void ChangeLabSeparator(LabDocument& document, char separator)
{
    const char from = document.meter.separator;
    for (std::string* text : {&document.meter.D1, &document.meter.D2, &document.meter.Gamma, &document.meter.Patm,
                              &document.meter.T, &document.meter.R, &document.meter.k, &document.meter.nu})
        Transcribe(*text, from, separator);
    LabUncertainties& u = document.uncertainties;
    for (std::string* text :
         {&u.P, &u.volume_L, &u.time_s, &u.Q_m3_s, &u.D1, &u.D2, &document.waterT, &document.referenceC})
        Transcribe(*text, from, separator);
    for (LabRow& row : document.rows)
        for (std::string* text : {&row.P1, &row.P2, &row.volume_L, &row.time_s, &row.Q_m3_s})
            Transcribe(*text, from, separator);
    document.meter.separator = separator;
}

void ChangeLabFluid(LabMeter& meter, std::int32_t fluid)
{
    RunOnMeterForm(meter, [fluid](MemoryForm& form) { ChangeFluid(form, fluid); });
    meter.fluid = fluid == 0 ? 0 : 1;
}

void EstimateLabGasDensity(LabMeter& meter)
{
    if (meter.fluid == 0) return;
    RunOnMeterForm(meter, [](MemoryForm& form) { EstimateGasDensity(form); });
}

}  // namespace quorelix

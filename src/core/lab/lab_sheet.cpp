// The lab meter snapshot and row helpers.
#include "core/lab/lab_sheet.h"

#include "core/state/calc_state.h"
#include "core/state/memory_form.h"

namespace quorelix {

// The unit indices, the fluid and nu aren't set here, so they keep LabMeter's member defaults: mm
// for the diameters, mmH2O for the pressures, a liquid, and no viscosity.
LabMeter InitialLabMeter(char separator)
{
    LabMeter meter;
    meter.separator = separator;
    meter.D1 = InitialEntryText(Entry::D1, separator);
    meter.D2 = InitialEntryText(Entry::D2, separator);
    meter.Gamma = InitialEntryText(Entry::Gamma, separator);
    meter.Patm = InitialEntryText(Entry::Patm, separator);
    meter.T = InitialEntryText(Entry::T, separator);
    meter.R = InitialEntryText(Entry::R, separator);
    meter.k = InitialEntryText(Entry::k, separator);
    return meter;
}

// Only the texts and the separator come from the form. The unit indices and the fluid are read
// from the idx_ variables, so these must belong to the same state as the form when this is called.
// nu stays empty.
LabMeter LabMeterFromForm(const FormView& form)
{
    LabMeter meter;
    meter.separator = form.DecimalSeparator();
    meter.D1 = form.EntryText(Entry::D1);
    meter.D2 = form.EntryText(Entry::D2);
    meter.Gamma = form.EntryText(Entry::Gamma);
    meter.Patm = form.EntryText(Entry::Patm);
    meter.T = form.EntryText(Entry::T);
    meter.R = form.EntryText(Entry::R);
    meter.k = form.EntryText(Entry::k);
    meter.unitD1 = idx_D1;
    meter.unitD2 = idx_D2;
    meter.unitGamma = idx_Sg;
    meter.unitPatm = idx_Pa;
    meter.unitT = idx_T;
    meter.unitP1 = idx_P1;
    meter.unitP2 = idx_P2;
    meter.fluid = idx_fluid;
    return meter;
}

// The texts are copied unchanged, so the form must already read numbers with meter.separator.
// Neither the separator nor nu is passed on here.
void LoadLabMeter(const LabMeter& meter, MemoryForm& form)
{
    idx_P1 = meter.unitP1;
    idx_P2 = meter.unitP2;
    idx_D1 = meter.unitD1;
    idx_D2 = meter.unitD2;
    idx_Sg = meter.unitGamma;
    idx_Pa = meter.unitPatm;
    idx_T = meter.unitT;
    idx_fluid = meter.fluid;
    form.SetEntryTextQuietly(Entry::D1, meter.D1);
    form.SetEntryTextQuietly(Entry::D2, meter.D2);
    form.SetEntryTextQuietly(Entry::Gamma, meter.Gamma);
    form.SetEntryTextQuietly(Entry::Patm, meter.Patm);
    form.SetEntryTextQuietly(Entry::T, meter.T);
    form.SetEntryTextQuietly(Entry::R, meter.R);
    form.SetEntryTextQuietly(Entry::k, meter.k);
}

// The note doesn't count, so a row with only a note is blank; a single space in a number cell
// makes it not blank.
bool LabRow::IsBlank() const
{
    return P1.empty() && P2.empty() && volume_L.empty() && time_s.empty() && Q_m3_s.empty();
}

}  // namespace quorelix

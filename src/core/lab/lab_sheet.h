// The lab sheet's plain data: the meter and fluid a sheet is computed for, and
// its rows of readings as the user typed them.
//
// Every number is held as the text typed, with the decimal separator of
// LabMeter::separator (the user's, in the window; the CSV file's point is
// converted on reading and writing, see lab_csv.h). Texts are read by the same
// reader as the main window's entry fields, so a bad cell gets the window's
// message ("'abc' is not a valid floating point value.").
#pragma once

#include <cstdint>
#include <string>

#include "core/state/form_view.h"

namespace quorelix {

class MemoryForm;

// The main window's meter and fluid at the moment the sheet computes: the
// entry texts and the unit indices (1-based, as idx_D1 etc. hold them).
struct LabMeter {
    std::string D1, D2, Gamma, Patm, T, R, k;  // entry texts as the main window holds them
    std::int32_t unitD1 = 4;                   // idx_D1 (mm)
    std::int32_t unitD2 = 4;                   // idx_D2 (mm)
    std::int32_t unitGamma = 1;                // idx_Sg (kgf/m3)
    std::int32_t unitPatm = 9;                 // idx_Pa (mmH2O)
    std::int32_t unitT = 1;                    // idx_T ('C)
    std::int32_t unitP1 = 9;                   // idx_P1: the unit of every row's P1 text
    std::int32_t unitP2 = 9;                   // idx_P2: the unit of every row's P2 text
    std::int32_t fluid = 0;                    // idx_fluid: 0 liquid, 1 gas
    char separator = '.';                      // decimal separator of every text here and in the rows
    std::string nu;                            // kinematic viscosity, m2/s; empty: none

    bool operator==(const LabMeter&) const = default;
};

// The meter as the main window opens (its initial entries and units).
LabMeter InitialLabMeter(char separator);

// The meter a form shows now: its entry texts, its separator and the current
// unit indices and fluid kind. The main window passes itself (a FormView).
LabMeter LabMeterFromForm(const FormView& form);

// Puts a meter where Calculate reads it: the calling thread's unit indices
// and fluid kind become the meter's (the caller saves them first, see
// calc_state_guard.h), and `form` gets the meter's entry texts.
void LoadLabMeter(const LabMeter& meter, MemoryForm& form);

// The measured flow of a row is given either as a collected volume and its
// time, or as a flow rate: Q_m3_s when its text is not empty, else volume_L / time_s.
struct LabRow {
    std::string P1;        // inlet pressure, in the unit LabMeter::unitP1 names
    std::string P2;        // throat pressure, in LabMeter::unitP2
    std::string volume_L;  // collected volume, litres
    std::string time_s;    // its collection time, seconds
    std::string Q_m3_s;    // or the measured flow directly, m3/s
    std::string note;      // free text, never read

    // A row with nothing typed in any number cell: skipped, neither used nor an error.
    bool IsBlank() const;
    bool UsesFlowRate() const { return !Q_m3_s.empty(); }

    bool operator==(const LabRow&) const = default;
};

// The cells of a row, for per-cell messages; kNote never has one.
enum class LabColumn { P1, P2, Volume, Time, FlowRate, Note };

}  // namespace quorelix

// What the computations need of the main window: the texts of the ten entry
// fields, the results panel and the switch between liquid and gas controls.
// The Qt window implements it, and so does the in-memory form used by the
// command-line front end and the tests, so both run the same operations.
#pragma once

#include <string>

#include "core/state/entry_fields.h"

namespace quorelix {

// What the gas density estimate stores in CalcState.
struct GasDensityStores {
    float Patm;
    float T;
    float R;
    float ro;
};

class FormView {
public:
    virtual ~FormView() = default;

    virtual std::string EntryText(Entry entry) const = 0;
    // Replaces the text only when it differs. A change of the T, Patm or R
    // text raises that field's text-change event at once (ed_TChange).
    virtual void SetEntryText(Entry entry, const std::string& text) = 0;

    virtual void ClearResults() = 0;
    virtual void AppendResult(std::string line) = 0;

    // Enables the gas rows and disables the Gamma row, or the other way round.
    virtual void EnableFluidControls(bool gas) = 0;

    // The user's decimal separator, for reading and writing entry texts.
    virtual char DecimalSeparator() const = 0;

    // A view that has just run the gas density estimate on its present texts
    // and units, and changed neither since, may hand back what it stored: the
    // estimate then stores the same again instead of computing it (its Gamma
    // text is already in place). The window hands back nothing.
    virtual const GasDensityStores* RepeatedDensityEstimate() const { return nullptr; }
};

}  // namespace quorelix

// The Calculate command: reads and converts the ten entries into CalcState,
// echoes them ("Predictions:") and appends the liquid or gas results ("Goals:").
#pragma once

#include <array>
#include <optional>

#include "core/numeric/extended.h"
#include "core/state/calc_state.h"
#include "core/state/form_view.h"

namespace quorelix {

// `converted`, when given, receives a copy of CalcState as soon as every entry
// is converted into the working units (before the fluid computation rewrites
// P1 and P2): the values the meter checks compare. An entry that cannot be
// read stops Calculate before that copy, which then stays empty.
void Calculate(FormView& view, std::optional<TCalcState>* converted = nullptr);

// One entry's number, as read from its text, the way Calculate stores it: in
// the working unit of its table (the field's present unit as the unit index
// names it), rounded once to single precision. An error names the entry.
float ConvertedEntry(Entry entry, const Extended& number);

// The ten entries' numbers, indexed by Entry.
using EntryNumbers = std::array<Extended, kAllEntries.size()>;

// Converts and stores every entry as Calculate does when each text reads as
// its number, in Calculate's order: an error stops at that entry, the earlier
// ones stored. For a caller that has read the texts itself.
void StoreEntries(const EntryNumbers& numbers);

// StoreEntries for a gas whose Patm, T and R the caller has just stored, each
// through ConvertedEntry from these numbers in the present units (the density
// estimate's steps): converting them again would store the same values, so
// only the other seven are converted, in the same order.
void StoreEntriesAfterEstimate(const EntryNumbers& numbers);

}  // namespace quorelix

// Solving a reading backwards: the value of one entry (P1, P2, D2 or C) that
// makes the reading's flow equal a target, found by Brent's method over the
// window's own Calculate on an in-memory form, so the answer is exactly what
// typing it into the window gives. Liquid and gas.
//
// The search keeps to the physical range of the unknown, the other entries
// as they are:
//   P1   above P2; for a gas, up to where p2/p1 reaches the critical ratio
//        (2/(k+1))^(k/(k-1)), beyond which the throat chokes;
//   P2   below P1, and not below absolute zero (-Patm); for a gas, down to
//        the critical ratio;
//   D2   above 0 and below D1;
//   C    above 0, at most 1.
// When no value in that range reaches the target, the reason says which limit
// stands in the way and the most (or least) flow the range gives.
#pragma once

#include <string>

#include "core/numeric/extended.h"
#include "core/state/memory_form.h"

namespace quorelix {

enum class FlowQuantity { Q, W };  // volume flow in m3/s, mass flow in kg/s, as the report

struct SolveResult {
    bool solved = false;
    // The unknown's text, as the window writes a number (15 significant
    // digits, the form's decimal separator), in the unit its selector has.
    std::string text;
    // Why there is no solution: a sentence without a final full stop.
    std::string reason;
};

// `form` holds the reading as typed (every entry but the unknown, whose text
// is ignored), the unit indices and idx_fluid set as the window has them
// before Calculate. CalcState and the unit indices are put back afterwards;
// no box is shown.
SolveResult SolveEntry(const MemoryForm& form, Entry unknown, FlowQuantity quantity, Extended target);

}  // namespace quorelix

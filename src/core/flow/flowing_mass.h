// A gas reading's mass flow and inlet velocity at the densities the gas has
// where it flows, shown beside the report (never in it).
//
// The report's W = Q × Gamma takes Gamma, the density at local (atmospheric)
// conditions, and its V1 = Q / A1 puts the throat's volume flow through the
// inlet's area. The mass that passes the meter is the throat's volume flow at
// the throat's density, the same mass the inlet passes at its own:
//   ṁ  = Q × ro2            (= ro1 × Q1)
//   V1 = ṁ / (ro1 × A1)
// Both come from the record a finished gas Calculate leaves (the stored
// single-precision Q, ro1, ro2 and A1, each rounded once from extended), are
// computed from them in extended precision and kept as doubles: nothing
// stores them, and a second rounding to single precision could move a
// printed last digit.
//
//   if (auto flowing = FlowingMassOf(CalcState, idx_fluid != 0)) {
//       const FlowingMassTexts texts = FlowingMassTextsOf(*flowing, separator);
//       status line: FlowingMassBrief(texts); box, reports, "note:" line: FlowingMassNote(texts)
//   }
//
// Qt-free; the texts are UTF-8 and plain text.
#pragma once

#include <optional>
#include <string>

#include "core/state/calc_state.h"

namespace quorelix {

struct FlowingMass {
    double massFlow;       // ṁ = Q × ro2, kg/s
    double inletVelocity;  // V1 = ṁ / (ro1 × A1), m/s
};

// The two figures from `s` after a gas Calculate that ran to its end; nothing
// for a liquid, when Q, ro1, ro2 or A1 is not finite, or when ro1 × A1 is 0.
// (Products and quotients of finite singles are finite doubles.)
std::optional<FlowingMass> FlowingMassOf(const TCalcState& s, bool gas);

// The figures are printed with the decimals the report gives W and V1.
inline constexpr int kFlowingMassDecimals = 3;

// The printed figures, with `separator` as decimal mark.
struct FlowingMassTexts {
    std::string massFlow;       // "0.525"
    std::string inletVelocity;  // "37.411"
};
FlowingMassTexts FlowingMassTextsOf(const FlowingMass& flowing, char separator);

// Why two mass flows appear, in one sentence.
inline constexpr const char* kTwoMassFlowsSentence =
    "Two mass flows appear because the report's W = Q × Gamma takes Gamma, the density at local (atmospheric) "
    "conditions, while ṁ takes ro2, the density at the throat, where Q flows; the report's V1 = Q / A1 likewise "
    "puts the throat's volume flow through the inlet's area.";

// For a status line: "ṁ = 0.525 kg/s, V1 at inlet density = 37.411 m/s".
std::string FlowingMassBrief(const FlowingMassTexts& texts);

// The figures with their formulas: "mass flow through the meter ṁ = Q × ro2 =
// 0.525 kg/s, inlet velocity at the inlet density V1 = ṁ / (ro1 × A1) = 37.411 m/s".
std::string FlowingMassFigures(const FlowingMassTexts& texts);

// The figures, then kTwoMassFlowsSentence: the whole note, one line.
std::string FlowingMassNote(const FlowingMassTexts& texts);

}  // namespace quorelix

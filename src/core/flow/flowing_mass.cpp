// The flowing gas's mass flow and inlet velocity, and their texts.
#include "core/flow/flowing_mass.h"

#include <array>

#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"

namespace quorelix {
namespace {

std::string Printed(double value, char separator)
{
    std::array<char, kFixedNumberRoom> room;
    std::string text(room.data(), WriteFixedNumber(room.data(), value, kFlowingMassDecimals));
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

}  // namespace

std::optional<FlowingMass> FlowingMassOf(const TCalcState& s, bool gas)
{
    if (!gas) return std::nullopt;
    const Extended Q = s.Q, ro1 = s.ro1, ro2 = s.ro2, A1 = s.A1;
    if (!IsFinite(Q) || !IsFinite(ro1) || !IsFinite(ro2) || !IsFinite(A1)) return std::nullopt;
    const Extended mass = Q * ro2;
    const Extended inletMassPerMetre = ro1 * A1;  // kg/m: the gas a metre of inlet holds
    if (inletMassPerMetre == 0) return std::nullopt;
    // The unrounded mass flow, so that the velocity too is rounded only once.
    return FlowingMass{static_cast<double>(mass), static_cast<double>(mass / inletMassPerMetre)};
}

FlowingMassTexts FlowingMassTextsOf(const FlowingMass& flowing, char separator)
{
    return {Printed(flowing.massFlow, separator), Printed(flowing.inletVelocity, separator)};
}

std::string FlowingMassBrief(const FlowingMassTexts& texts)
{
    return "ṁ = " + texts.massFlow + " kg/s, V1 at inlet density = " + texts.inletVelocity + " m/s";
}

std::string FlowingMassFigures(const FlowingMassTexts& texts)
{
    return "mass flow through the meter ṁ = Q × ro2 = " + texts.massFlow +
           " kg/s, inlet velocity at the inlet density V1 = ṁ / (ro1 × A1) = " + texts.inletVelocity + " m/s";
}

std::string FlowingMassNote(const FlowingMassTexts& texts)
{
    return FlowingMassFigures(texts) + ". " + kTwoMassFlowsSentence;
}

}  // namespace quorelix

// Storage of the calculation record and the unit indices.
#include "core/state/calc_state.h"

#include <cstddef>
#include <cstring>

#include "core/platform/working_directory.h"
#include "core/state/entry_fields.h"

namespace quorelix {

constinit thread_local TCalcState CalcState{};

// The initial units are the entry-field table's.
constinit thread_local std::int32_t idx_P1 = entry_rows::kP1Unit.initialUnit;
constinit thread_local std::int32_t idx_P2 = entry_rows::kP2Unit.initialUnit;
constinit thread_local std::int32_t idx_D1 = entry_rows::kD1Unit.initialUnit;
constinit thread_local std::int32_t idx_D2 = entry_rows::kD2Unit.initialUnit;
constinit thread_local std::int32_t idx_Sg = entry_rows::kGammaUnit.initialUnit;
constinit thread_local std::int32_t idx_Pa = entry_rows::kPatmUnit.initialUnit;
constinit thread_local std::int32_t idx_T = entry_rows::kTUnit.initialUnit;
constinit thread_local std::int32_t idx_fluid = 0;

void ResetCalculationState()
{
    CalcState = TCalcState{};
    ResetUnitIndices();
    idx_fluid = 0;
}

void ResetQuantitiesAndUnits()
{
    // The floats from H1 to ro2 lie between the two buffers.
    constexpr size_t first = offsetof(TCalcState, H1);
    std::memset(reinterpret_cast<char*>(&CalcState) + first, 0, offsetof(TCalcState, LineBuffer) - first);
    ResetUnitIndices();
    idx_fluid = 0;
}

void CaptureCurrentDir()
{
    if (!CopyWorkingDirectory(CalcState.CurrentDir, sizeof CalcState.CurrentDir)) CalcState.CurrentDir[0] = '\0';
}

}  // namespace quorelix

// Storage of the calculation record and the unit indices.
#include "core/state/calc_state.h"

#include <unistd.h>

#include <cstring>

namespace quorelix {

TCalcState CalcState{};

std::int32_t idx_P1 = 9;  // mmH2O
std::int32_t idx_P2 = 9;  // mmH2O
std::int32_t idx_D1 = 4;  // mm
std::int32_t idx_D2 = 4;  // mm
std::int32_t idx_Sg = 1;  // kgf/m3
std::int32_t idx_Pa = 9;  // mmH2O
std::int32_t idx_T = 1;   // 'C
std::int32_t idx_fluid = 0;

void ResetCalculationState()
{
    CalcState = TCalcState{};
    idx_P1 = 9;
    idx_P2 = 9;
    idx_D1 = 4;
    idx_D2 = 4;
    idx_Sg = 1;
    idx_Pa = 9;
    idx_T = 1;
    idx_fluid = 0;
}

void CaptureCurrentDir()
{
    if (getcwd(CalcState.CurrentDir, sizeof CalcState.CurrentDir) == nullptr) CalcState.CurrentDir[0] = '\0';
}

}  // namespace quorelix

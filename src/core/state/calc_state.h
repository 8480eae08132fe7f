// The calculation record and the unit indices. Every computation reads and
// writes these directly; they are zero (indices: the initial units) at process
// start and are never reset by the window. Each thread has its own copy: the
// window runs on one thread, and a sheet of readings computed on several
// threads gives each its own record, as if each ran in a process of its own.
#pragma once

#include <cstdint>

namespace quorelix {

struct TCalcState {
    char CurrentDir[512];  // working directory at start
    float H1;              // pressure head at the inlet, m
    float H2;              // pressure head at the throat, m
    float D1;              // inlet diameter, m
    float D2;              // throat diameter, m
    float Gamma;           // specific weight, kgf/m3
    float Q;               // volume flow rate, m3/s
    float W;               // mass rate
    float C;               // discharge coefficient
    float A1;              // inlet area, m2
    float A2;              // throat area, m2
    float V1;              // inlet velocity, m/s
    float V2;              // throat velocity, m/s
    float P1;              // inlet pressure: mmH2O, then rewritten in place
    float P2;              // throat pressure: as P1
    float k;               // ratio of specific heats
    float R;               // gas constant, J/(kg K)
    float T;               // local temperature, K
    float Patm;            // atmospheric pressure, mmH2O
    float ro;              // gas density at local conditions, kg/m3
    float ro1;             // gas density at the inlet, kg/m3
    float ro2;             // gas density at the throat, kg/m3
    char LineBuffer[256];  // the report line being formatted
};

extern constinit thread_local TCalcState CalcState;

// Units of the entry fields: 1-based positions in their selectors' lists.
extern constinit thread_local std::int32_t idx_P1;
extern constinit thread_local std::int32_t idx_P2;
extern constinit thread_local std::int32_t idx_D1;
extern constinit thread_local std::int32_t idx_D2;
extern constinit thread_local std::int32_t idx_Sg;
extern constinit thread_local std::int32_t idx_Pa;
extern constinit thread_local std::int32_t idx_T;
// Fluid kind: the fluid selector's 0-based position (0 liquid, 1 gas, -1 none).
extern constinit thread_local std::int32_t idx_fluid;

// Back to the process-start values: every quantity 0, texts empty, indices at
// their initial units. The window never calls this; each reading of the
// command-line front end starts from here.
void ResetCalculationState();
// The same for the quantities, the unit indices and the fluid kind only:
// CurrentDir and LineBuffer, which no computation reads, are left as they are.
void ResetQuantitiesAndUnits();

// Stores the working directory in CurrentDir; one that does not fit leaves it empty.
void CaptureCurrentDir();

}  // namespace quorelix

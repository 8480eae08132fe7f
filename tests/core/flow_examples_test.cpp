// Worked examples of the Calculate command, compared line by line.
#include <gtest/gtest.h>

#include "app/calc_state.h"
#include "app/memory_form.h"
#include "flow/calculate.h"
#include "flow/gas_density.h"
#include "platform/error_display.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

TEST(FlowSmoke, PrintsInitialLiquidAndGas)
{
    testing::BoxRecorder boxes;
    ResetCalculationState();
    MemoryForm form('.');
    DispatchEvent([&] { Calculate(form); });
    for (auto& l : form.Results()) std::printf("%s\n", l.c_str());
    DispatchEvent([&] { ChangeFluid(form, 1); });
    DispatchEvent([&] { Calculate(form); });
    for (auto& l : form.Results()) std::printf("%s\n", l.c_str());
    for (auto& b : boxes.Texts()) std::printf("BOX %s\n", b.c_str());
}

}  // namespace
}  // namespace quorelix

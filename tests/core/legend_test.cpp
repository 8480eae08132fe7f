// The Parameters legend: ten fixed lines that replace the panel's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/help/parameters_legend.h"
#include "core/state/memory_form.h"

namespace quorelix {
namespace {

// clang-format off
const std::vector<std::string> kLegend = {
    "   D1: Inlet Diameter",
    "   D2: Throat Diameter",
    "   P1: Inlet Pressure",
    "   P2: Pressure at Throat",
    " Patm: Atmospheric Pressure",
    "Gamma: Specific Weight of Fluid",
    "    T: Local Temperature",
    "    k: Ratio for Specific Heats",
    "    R: Gas Constant",
    "    C: Venturimeter Constant",
};
// clang-format on

TEST(ParametersLegend, WritesTheTenLinesWithColonsAligned)
{
    MemoryForm form('.');
    WriteParametersLegend(form);
    EXPECT_EQ(form.Results(), kLegend);
    // The comparison above would still pass if kLegend itself were misaligned, so the column is
    // checked separately: " Patm" is one blank plus four letters, "Gamma" needs no blank, and both
    // put the colon at index 5.
    for (const auto& line : form.Results()) EXPECT_EQ(line.find(": "), 5u) << line;
}

TEST(ParametersLegend, TwiceInARowGivesTenLinesNotTwenty)
{
    MemoryForm form('.');
    WriteParametersLegend(form);
    // This second call starts from a form that already holds the legend, so a writer that only
    // appended would fail the comparison below.
    WriteParametersLegend(form);
    EXPECT_EQ(form.Results(), kLegend);
}

TEST(ParametersLegend, ReplacesAReport)
{
    MemoryForm form('.');
    form.AppendResult("Predictions:");
    form.AppendResult("Goals:");
    // Vector equality covers count and order, so either earlier line left before or after the
    // legend fails the test.
    WriteParametersLegend(form);
    EXPECT_EQ(form.Results(), kLegend);
}

}  // namespace
}  // namespace quorelix

// The unit selectors' change handler: re-expressing an entry in the new unit,
// keeping the unit index in step, and the density estimate that a rewrite of
// T or Patm raises.
#include "core/units/unit_selectors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors/error_display.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

using Lines = std::vector<std::string>;

std::int32_t IndexOf(Entry selector)
{
    switch (selector) {
        case Entry::P1:
            return idx_P1;
        case Entry::P2:
            return idx_P2;
        case Entry::D1:
            return idx_D1;
        case Entry::D2:
            return idx_D2;
        case Entry::Gamma:
            return idx_Sg;
        case Entry::Patm:
            return idx_Pa;
        case Entry::T:
            return idx_T;
        case Entry::C:
        case Entry::R:
        case Entry::k:
            break;  // no unit index
    }
    return -100;
}

class UnitSelectorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetCalculationState(); }

    void Change(Entry selector, int position)
    {
        DispatchEvent([&] { ChangeUnit(form_, selector, position); });
    }

    MemoryForm form_{'.'};
    testing::BoxRecorder boxes_;
};

// --- Round trips and chains --------------------------------------------------

struct Step {
    int position;      // 0-based selector position picked
    const char* text;  // the field's text afterwards
};

struct ChainCase {
    const char* name;
    Entry selector;
    const char* start;
    std::vector<Step> steps;
};

TEST_F(UnitSelectorTest, ChainsReExpressTheFieldAndRecordTheUnit)
{
    const ChainCase cases[] = {
        {"P1 mmH2O -> atm -> mmH2O keeps six digits", Entry::P1, "323", {{0, "0.0312682"}, {8, "323.001"}}},
        {"P2 mmH2O -> bar -> PSI -> mmH2O", Entry::P2, "43", {{1, "0.00421779"}, {10, "0.0611907"}, {8, "43"}}},
        {"D1 mm -> m -> km", Entry::D1, "26", {{1, "0.026"}, {0, "2.6E-5"}}},
        {"D2 mm -> cm -> mm", Entry::D2, "16", {{2, "1.6"}, {3, "16"}}},
        {"Gamma kgf/m3 -> Nt/m3", Entry::Gamma, "1000", {{3, "9810"}}},
        {"Gamma kgf/m3 -> kgf/cm3 -> grf/cm3 -> Nt/cm3",
         Entry::Gamma,
         "1000",
         {{1, "0.001"}, {2, "1"}, {4, "0.00981"}}},
        {"Patm mmH2O -> atm -> MPa -> kgf/m2", Entry::Patm, "10330", {{0, "1"}, {6, "0.101325"}, {2, "10132.5"}}},
        {"Patm Nt/m2 and Pa share a factor", Entry::Patm, "10330", {{3, "101325"}, {4, "101325"}}},
        {"T 'C -> 'F -> 'K -> 'R -> 'C", Entry::T, "20", {{1, "68"}, {2, "293.15"}, {3, "527.67"}, {0, "20"}}},
        {"T 'C -> 'F below zero", Entry::T, "-40", {{1, "-40"}}},
        {"same unit rewrites at six digits", Entry::P1, "43.123456", {{8, "43.1235"}}},
        {"same unit leaves six digits alone", Entry::P1, "323", {{8, "323"}}},
        {"same unit goes scientific", Entry::D1, "1234567", {{3, "1.23457E6"}}},
        {"zero stays zero in every unit",
         Entry::P2,
         "0",
         {{0, "0"}, {1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "0"}, {9, "0"}, {10, "0"}}},
        {"zero 'C is 32 'F", Entry::T, "0", {{1, "32"}}},
        {"T not a number converts as zero", Entry::T, "abc", {{1, "32"}}},
        {"T empty converts as zero", Entry::T, "", {{2, "273.15"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCalculationState();
        const Entry entry = c.selector;
        form_.SetEntryTextQuietly(entry, c.start);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.position);
            Change(c.selector, step.position);
            EXPECT_EQ(form_.EntryText(entry), step.text);
            EXPECT_EQ(IndexOf(c.selector), step.position + 1);
        }
        EXPECT_TRUE(boxes_.Texts().empty());
        boxes_.Clear();
    }
}

TEST_F(UnitSelectorTest, EachSelectorConvertsItsOwnFieldWithItsOwnIndex)
{
    Change(Entry::P1, 0);  // P1 to atm
    Change(Entry::P2, 1);  // P2 to bar, from mmH2O whatever P1 shows
    EXPECT_EQ(form_.EntryText(Entry::P1), "0.0312682");
    EXPECT_EQ(form_.EntryText(Entry::P2), "0.00421779");
    EXPECT_EQ(idx_P1, 1);
    EXPECT_EQ(idx_P2, 2);
    EXPECT_EQ(idx_Pa, 9);
}

// --- Failures ----------------------------------------------------------------

TEST_F(UnitSelectorTest, TextNotANumberKeepsTextAndIndex)
{
    form_.SetEntryTextQuietly(Entry::P2, "x");
    Change(Entry::P2, 0);
    EXPECT_EQ(boxes_.Texts(), Lines{"'x' is not a valid floating point value."});
    EXPECT_EQ(form_.EntryText(Entry::P2), "x");
    EXPECT_EQ(idx_P2, 9);

    // A later change still converts from the unit the index names.
    form_.SetEntryTextQuietly(Entry::P2, "10330");
    Change(Entry::P2, 0);
    EXPECT_EQ(form_.EntryText(Entry::P2), "1");
    EXPECT_EQ(idx_P2, 1);
}

TEST_F(UnitSelectorTest, EmptyTextIsNotANumberForFactorFields)
{
    form_.SetEntryTextQuietly(Entry::D1, "");
    Change(Entry::D1, 1);
    EXPECT_EQ(boxes_.Texts(), Lines{"'' is not a valid floating point value."});
    EXPECT_EQ(idx_D1, 4);
}

TEST_F(UnitSelectorTest, TemperatureBeyondDoubleRangeOverflowsAndKeepsTextAndIndex)
{
    form_.SetEntryTextQuietly(Entry::T, "1e400");
    Change(Entry::T, 1);
    EXPECT_EQ(boxes_.Texts(), Lines{"Floating point overflow."});
    EXPECT_EQ(form_.EntryText(Entry::T), "1e400");
    EXPECT_EQ(idx_T, 1);
}

// With no item picked, index 0 would name no unit: the field would show "0" and
// every later conversion from it would divide by zero. Such a change is ignored.
TEST_F(UnitSelectorTest, NoItemPickedChangesNothing)
{
    const Entry all[] = {Entry::P1, Entry::P2, Entry::D1, Entry::D2, Entry::Gamma, Entry::Patm, Entry::T};
    for (Entry selector : all) {
        SCOPED_TRACE(static_cast<int>(selector));
        const Entry entry = selector;
        const std::string before = form_.EntryText(entry);
        const std::int32_t index = IndexOf(selector);
        Change(selector, -1);
        EXPECT_EQ(form_.EntryText(entry), before);
        EXPECT_EQ(IndexOf(selector), index);

        // A later change converts correctly from the unchanged unit.
        Change(selector, index - 1);
        EXPECT_EQ(form_.EntryText(entry), before);
    }
    EXPECT_TRUE(boxes_.Texts().empty());
}

// --- The density estimate inside a rewrite of T or Patm ----------------------

class GasUnitSelectorTest : public UnitSelectorTest {
protected:
    void SetUp() override
    {
        UnitSelectorTest::SetUp();
        DispatchEvent([&] { ChangeFluid(form_, 1); });
        ASSERT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
    }
};

TEST_F(GasUnitSelectorTest, EstimateReadsTheNewNumberInTheNewUnit)
{
    // The index is set before the text is rewritten: the same physical value
    // gives the same density, not that of 68 'C or 1 mmH2O.
    struct {
        const char* name;
        Entry selector;
        int position;
        Entry entry;
        const char* text;
    } cases[] = {
        {"T 'C -> 'F", Entry::T, 1, Entry::T, "68"},
        {"T 'F -> 'K", Entry::T, 2, Entry::T, "293.15"},
        {"T 'K -> 'R", Entry::T, 3, Entry::T, "527.67"},
        {"Patm mmH2O -> atm", Entry::Patm, 0, Entry::Patm, "1"},
        {"Patm atm -> Pa", Entry::Patm, 4, Entry::Patm, "101325"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_.SetEntryTextQuietly(Entry::Gamma, "stale");
        Change(c.selector, c.position);
        EXPECT_EQ(form_.EntryText(c.entry), c.text);
        EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
    }
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GasUnitSelectorTest, UnchangedTextRaisesNoEstimate)
{
    form_.SetEntryText(Entry::Patm, "0");
    ASSERT_EQ(form_.EntryText(Entry::Gamma), "0");
    form_.SetEntryTextQuietly(Entry::Gamma, "untouched");
    CalcState.Patm = -1;
    Change(Entry::Patm, 0);
    EXPECT_EQ(form_.EntryText(Entry::Patm), "0");
    EXPECT_EQ(idx_Pa, 1);
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "untouched");
    EXPECT_EQ(CalcState.Patm, -1);
}

TEST_F(GasUnitSelectorTest, EstimateErrorIsItsOwnEventAndTheChangeGoesOn)
{
    // R cleared: every estimate divides by zero, but the T change completes.
    form_.SetEntryTextQuietly(Entry::R, "");
    Change(Entry::T, 1);
    EXPECT_EQ(boxes_.Texts(), Lines{"Floating point division by zero."});
    EXPECT_EQ(form_.EntryText(Entry::T), "68");
    EXPECT_EQ(idx_T, 2);
    EXPECT_EQ(form_.EntryText(Entry::Gamma), "1.22780251502991");
}

TEST_F(GasUnitSelectorTest, TemperatureNotANumberBecomesZeroOfTheOldScaleWithoutBox)
{
    form_.SetEntryTextQuietly(Entry::T, "abc");
    Change(Entry::T, 1);
    EXPECT_EQ(form_.EntryText(Entry::T), "32");
    EXPECT_EQ(idx_T, 2);
    EXPECT_TRUE(boxes_.Texts().empty());
    // 32 'F is 273.15 K: the estimate ran on the new text.
    EXPECT_EQ(CalcState.T, 273.15f);
}

}  // namespace
}  // namespace quorelix

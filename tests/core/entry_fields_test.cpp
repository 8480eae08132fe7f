// The entry-field table: the facts the window, the unit handler and the
// command line take from it must agree with each other and with the unit tables.
#include "core/state/entry_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"

namespace quorelix {
namespace {

// A duplicate or missing place would leave a hole in the window's tab order.
TEST(EntryFields, TabPlacesNumberTheInputsWithoutGapsOrRepeats)
{
    std::set<int> places = {kFluidSelectorTabPlace};
    size_t controls = 1;
    for (const EntryFieldRow& row : kEntryFields) {
        places.insert(row.tabPlace);
        ++controls;
        if (row.selector != nullptr) {
            places.insert(row.selector->tabPlace);
            ++controls;
        }
    }
    EXPECT_EQ(places.size(), controls);
    EXPECT_EQ(*places.begin(), 0);
    EXPECT_EQ(*places.rbegin(), static_cast<int>(controls) - 1);
}

TEST(EntryFields, EveryEntryHasOneRowWithUniqueNames)
{
    std::set<std::string_view> names;
    for (Entry entry : kAllEntries) {
        const EntryFieldRow& row = EntryFieldOf(entry);
        EXPECT_EQ(row.entry, entry);
        for (std::string_view name : {row.symbol, row.name, row.label}) EXPECT_TRUE(names.insert(name).second) << name;
        if (row.selector != nullptr) {
            EXPECT_TRUE(names.insert(row.selector->name).second) << row.selector->name;
        }
    }
}

// The unit handler converts with the factors and reads positions against the
// items: the two lists must describe the same units.
TEST(EntryFields, SelectorsAgreeWithTheirUnitTables)
{
    for (const EntryFieldRow& row : kEntryFields) {
        if (row.selector == nullptr) continue;
        const UnitSelectorRow& selector = *row.selector;
        SCOPED_TRACE(std::string(selector.name));
        EXPECT_GE(selector.initialUnit, 1);
        EXPECT_LE(selector.initialUnit, static_cast<int>(selector.units.size()));
        switch (selector.conversion) {
            case UnitConversion::Factor:
                EXPECT_EQ(selector.factors.size(), selector.units.size() + 1);
                EXPECT_NE(selector.index, nullptr);
                break;
            case UnitConversion::TemperatureScale:
                EXPECT_EQ(selector.units.size(), TemperatureUnits.size());
                EXPECT_EQ(&selector.index(), &idx_T);
                break;
            case UnitConversion::None:
                EXPECT_EQ(selector.units.size(), 1u);
                EXPECT_EQ(selector.index, nullptr);
                break;
        }
    }
}

TEST(EntryFields, ResetPutsEveryQuantityAndUnitIndexBack)
{
    // The full reset and the one a sheet's row takes, which keeps the buffers.
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "ResetCalculationState" : "ResetQuantitiesAndUnits");
        for (const EntryFieldRow& row : kEntryFields)
            if (row.selector != nullptr && row.selector->index != nullptr) row.selector->index() = 2;
        idx_fluid = 1;
        std::memset(&CalcState, 0x7f, sizeof CalcState);
        full ? ResetCalculationState() : ResetQuantitiesAndUnits();
        EXPECT_EQ(idx_P1, 9);
        EXPECT_EQ(idx_P2, 9);
        EXPECT_EQ(idx_D1, 4);
        EXPECT_EQ(idx_D2, 4);
        EXPECT_EQ(idx_Sg, 1);
        EXPECT_EQ(idx_Pa, 9);
        EXPECT_EQ(idx_T, 1);
        EXPECT_EQ(idx_fluid, 0);
        const TCalcState& s = CalcState;
        for (const float quantity : {s.H1, s.H2, s.D1, s.D2, s.Gamma, s.Q, s.W,    s.C,  s.A1,  s.A2, s.V1,
                                     s.V2, s.P1, s.P2, s.k,  s.R,     s.T, s.Patm, s.ro, s.ro1, s.ro2})
            EXPECT_EQ(quantity, 0.0f);
        EXPECT_EQ(s.CurrentDir[0] == 0, full);
        EXPECT_EQ(s.LineBuffer[0] == 0, full);
    }
    ResetCalculationState();
}

TEST(EntryFields, InitialTextsAreNumbersAndFollowTheSeparator)
{
    for (const EntryFieldRow& row : kEntryFields) {
        SCOPED_TRACE(std::string(row.symbol));
        EXPECT_TRUE(ParseNumber(InitialEntryText(row.entry, '.'), '.').has_value());
        EXPECT_TRUE(ParseNumber(InitialEntryText(row.entry, ','), ',').has_value());
    }
    EXPECT_EQ(InitialEntryText(Entry::C, ','), "0,85");
    EXPECT_EQ(InitialEntryText(Entry::k, ','), "1,4");
    EXPECT_EQ(InitialEntryText(Entry::k, '.'), "1.4");
    EXPECT_EQ(InitialEntryText(Entry::P1, ','), "323");
}

}  // namespace
}  // namespace quorelix

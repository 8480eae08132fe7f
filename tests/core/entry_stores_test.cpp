// Storing the entries from their numbers (a sheet's direct way) against
// Calculate reading them from the texts: the same stores in the same order,
// the same error about the same entry where one fails.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/errors/errors.h"
#include "core/flow/calculate.h"
#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"

namespace quorelix {
namespace {

struct Outcome {
    TCalcState state;
    std::string error;
    std::string subject;
};

template <class Step>
Outcome OutcomeOf(Step&& step)
{
    Outcome outcome{};
    try {
        step();
    } catch (const Error& error) {
        outcome.error = error.Message();
        outcome.subject = error.Subject();
    }
    outcome.state = CalcState;
    return outcome;
}

// The units a user may have picked: the initial ones, or ones with other factors.
struct Units {
    int P1, P2, D1, D2, Sg, Pa, T;
};
// The last names units beyond the tables (a factor of 0), which fail.
constexpr Units kUnitCases[] = {{9, 9, 4, 4, 1, 9, 1}, {1, 3, 1, 2, 3, 2, 3}, {5, 12, 2, 7, 2, 14, 4}};

void PickUnits(const Units& units)
{
    idx_P1 = units.P1;
    idx_P2 = units.P2;
    idx_D1 = units.D1;
    idx_D2 = units.D2;
    idx_Sg = units.Sg;
    idx_Pa = units.Pa;
    idx_T = units.T;
}

TEST(EntryStores, StoreWhatCalculateReadsErrorForError)
{
    // Plain entries, then each entry in turn too large to store as a single.
    const std::string plain[] = {"400", "100", "100", "60", "9810", "0.98", "25", "10200", "287", "1.4"};
    for (const Units& units : kUnitCases) {
        for (size_t faulty = 0; faulty <= kAllEntries.size(); ++faulty) {
            MemoryForm form('.');
            EntryNumbers numbers{};
            for (size_t i = 0; i < kAllEntries.size(); ++i) {
                const std::string text = i == faulty ? "1e4000" : plain[i];
                form.SetEntryTextQuietly(kAllEntries[i], text);
                numbers[static_cast<size_t>(kAllEntries[i])] = TextToNumber(text, '.');
            }
            SCOPED_TRACE("units " + std::to_string(units.P1) + ", faulty entry " + std::to_string(faulty));

            ResetCalculationState();
            PickUnits(units);
            std::optional<TCalcState> converted;
            const Outcome read = OutcomeOf([&] { Calculate(form, &converted); });

            ResetCalculationState();
            PickUnits(units);
            const Outcome stored = OutcomeOf([&] { StoreEntries(numbers); });

            EXPECT_EQ(stored.error, read.error);
            EXPECT_EQ(stored.subject, read.subject);
            const TCalcState& expected = converted ? *converted : read.state;
            EXPECT_EQ(std::memcmp(&stored.state, &expected, sizeof expected), 0);
            if (units.P1 != 5) {
                EXPECT_EQ(faulty < kAllEntries.size(), !stored.error.empty());
            }
        }
    }
    ResetCalculationState();
}

}  // namespace
}  // namespace quorelix

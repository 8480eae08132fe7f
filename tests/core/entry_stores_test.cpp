// Storing the entries from their numbers (a sheet's direct way) against
// Calculate reading them from the texts: the same stores in the same order,
// the same error about the same entry where one fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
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

// A gas row of the direct way: the estimate stores Patm, T and R, then the
// other entries are stored; skipping the second conversion of those three
// leaves the record StoreEntries leaves, error for error.
TEST(EntryStores, AfterTheEstimateTheSameRecord)
{
    auto run = [](const Units& units, const EntryNumbers& numbers, void (*store)(const EntryNumbers&)) {
        ResetCalculationState();
        PickUnits(units);
        idx_fluid = 1;
        return OutcomeOf([&] {
            CalcState.Patm = ConvertedEntry(Entry::Patm, numbers[static_cast<size_t>(Entry::Patm)]);
            CalcState.T = ConvertedEntry(Entry::T, numbers[static_cast<size_t>(Entry::T)]);
            CalcState.R = ConvertedEntry(Entry::R, numbers[static_cast<size_t>(Entry::R)]);
            store(numbers);
        });
    };
    auto expectSame = [&](const Units& units, const EntryNumbers& numbers) {
        const Outcome all = run(units, numbers, StoreEntries);
        const Outcome after = run(units, numbers, StoreEntriesAfterEstimate);
        EXPECT_EQ(after.error, all.error);
        EXPECT_EQ(after.subject, all.subject);
        EXPECT_EQ(std::memcmp(&after.state, &all.state, sizeof all.state), 0);
    };
    const std::string plain[] = {"400", "100", "100", "60", "1.2", "0.98", "25", "10200", "287", "1.4"};
    // Every Patm unit and temperature scale; each entry in turn too large to store.
    for (int pa = 1; pa <= 11; ++pa) {
        for (int t = 1; t <= 4; ++t) {
            const Units units{9, 9, 4, 4, 1, pa, t};
            for (size_t faulty = 0; faulty <= kAllEntries.size(); ++faulty) {
                SCOPED_TRACE("Patm unit " + std::to_string(pa) + ", scale " + std::to_string(t) + ", faulty entry " +
                             std::to_string(faulty));
                EntryNumbers numbers{};
                for (size_t i = 0; i < kAllEntries.size(); ++i)
                    numbers[static_cast<size_t>(kAllEntries[i])] = TextToNumber(i == faulty ? "1e4000" : plain[i], '.');
                expectSame(units, numbers);
            }
        }
    }
    // Random readings in random units, with the units beyond the tables.
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 20000; ++round) {
        const Units units{static_cast<int>(random() % 12), static_cast<int>(random() % 12),
                          static_cast<int>(random() % 5),  static_cast<int>(random() % 5),
                          static_cast<int>(random() % 6),  static_cast<int>(random() % 13),
                          static_cast<int>(random() % 5)};
        EntryNumbers numbers{};
        for (Extended& number : numbers)
            number = Extended(std::ldexp(unit(random) - 0.25, static_cast<int>(random() % 40) - 10));
        SCOPED_TRACE("round " + std::to_string(round));
        expectSame(units, numbers);
    }
    ResetCalculationState();
}

}  // namespace
}  // namespace quorelix

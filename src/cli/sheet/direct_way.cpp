// The direct way through a sheet's row.
//
// Which density estimates a gas row runs in the window's way (window_way.cpp):
//  a. one when "Gas" is picked and one for each new Patm or T unit: all on
//     the initial texts (T 20, Patm 10330, R 287) in some units;
//  b. one for each of T, Patm, R (in this keyboard order) whose text changes;
//  c. one inside Calculate, on the same texts and units as the last before it.
// The last estimate before Calculate always runs on the final texts and units,
// and every estimate stores the same four quantities and rewrites the Gamma
// text, so only the last one's effects remain. The earlier ones raise no box:
//  - those of (a): T is at least 11 K in any scale, Patm is finite and
//    positive in any unit and R is 287 (sheet_ways_test tries every unit);
//  - those of (b) before the last: T's text is already the final one (T comes
//    first) and R's still the initial one (R comes last); Patm's is either.
//    When the last estimate succeeds, each of these reads only texts it read
//    without fault (or the initial ones), and with |T| >= 1 K, R = 287 and a
//    finite single-precision Patm the quotient Patm / R / T * 10 stays within
//    the single range: none can raise. A row with |T| < 1 K, or whose last
//    estimate fails, goes the window's way.
// (c) repeats the last estimate exactly, so its stores are handed back.
#include "cli/sheet/direct_way.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/checks/meter_checks.h"
#include "core/errors/errors.h"
#include "core/flow/gas_density.h"
#include "core/flow/gas_flow.h"
#include "core/flow/liquid_flow.h"
#include "core/flow/report_line.h"
#include "core/flow/result_lines.h"
#include "core/numeric/extended.h"
#include "core/numeric/fixed_number.h"
#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {
namespace {

// What the gas computation's density estimate sees: it has just run on the
// present numbers and units, so it hands its stores back. Nothing else of a
// form is asked for.
class RepeatedEstimate final : public FormView {
public:
    explicit RepeatedEstimate(const GasDensityStores& stores) : stores_(stores) {}
    std::string EntryText(Entry) const override { return {}; }
    void SetEntryText(Entry, const std::string&) override {}
    void ClearResults() override {}
    void AppendResult(std::string) override {}
    void EnableFluidControls(bool) override {}
    char DecimalSeparator() const override { return '.'; }
    const GasDensityStores* RepeatedDensityEstimate() const override { return &stores_; }

private:
    const GasDensityStores& stores_;
};

// Unmutes the boxes however the row ends.
class Muted {
public:
    explicit Muted(BoxSink& boxes) : boxes_(boxes) { boxes_.Mute(true); }
    ~Muted() { boxes_.Mute(false); }
    Muted(const Muted&) = delete;
    Muted& operator=(const Muted&) = delete;

private:
    BoxSink& boxes_;
};

}  // namespace

void PickUnitsQuietly(const Reading& reading)
{
    // Most sheets pick no unit: one look at all of them first.
    int anyUnit = 0;
    for (const int unit : reading.units) anyUnit |= unit;
    if (anyUnit == 0) return;
    for (const EntryFieldRow& field : kEntryFields) {
        const int unit = reading.units[static_cast<size_t>(field.entry)];
        if (unit != 0 && field.selector != nullptr && field.selector->index != nullptr) field.selector->index() = unit;
    }
}

DirectWayRunner::DirectWayRunner(char delimiter, bool allChecks) : allChecks_(allChecks)
{
    delimiters_.fill(delimiter);
    for (size_t i = 0; i < 2; ++i) {
        const char separator = i == 0 ? '.' : ',';
        for (Entry entry : kAllEntries)
            initialNumbers_[i][static_cast<size_t>(entry)] =
                ParseNumber(InitialEntryText(entry, separator), separator).value_or(0);
    }
    static_assert(std::tuple_size_v<decltype(delimiters_)> >= kResultColumns.size(),
                  "a block of delimiters covers a row's empty cells");
    cells_.resize(2 * kMostLines * kFixedNumberRoom + 2 * kResultColumns.size() + delimiters_.size());
}

bool DirectWayRunner::ReadNumbers(const Reading& reading, EntryNumbers& numbers) const
{
    numbers = initialNumbers_[reading.separator == ',' ? 1 : 0];  // a sheet's rows have '.' or ','
    for (Entry entry : kAllEntries) {
        const auto i = static_cast<size_t>(entry);
        if (!reading.entries[i]) continue;
        if (!ReadNumber(*reading.entries[i], reading.separator, numbers[i])) return false;
    }
    return true;
}

void DirectWayRunner::LearnPlan(Plan& plan, const Walk& walk) const
{
    plan = Plan{};
    plan.lines = walk.lines;
    for (size_t i = 0; i < walk.lines; ++i) plan.formats[i] = {walk.formats[i], walk.formatSizes[i]};
    size_t next = 0;   // the column whose cell comes next
    size_t first = 0;  // the index of the line's first value among the row's
    for (size_t i = 0; i < walk.lines; ++i) {
        const ResultLineLayout layout = LayoutOfResultLine(plan.formats[i]);
        if (!layout.simple) return;
        for (const ResultLineLayout::Number& n : layout.numbers) {
            if (n.column < next || n.value >= walk.sizes[i] || plan.cellCount == plan.cells.size()) return;
            // A delimiter before every cell but the first, the empty ones too.
            const size_t delimiters = n.column - next + 1 - (next == 0 ? 1 : 0);
            plan.cells[plan.cellCount++] = {first + n.value, n.precision, n.column, delimiters};
            next = n.column + 1;
        }
        first += walk.sizes[i];
    }
    plan.trailingDelimiters = kResultColumns.size() - next;
    if (next == 0) --plan.trailingDelimiters;  // no cell at all: one delimiter fewer
    plan.usual = true;
}

bool DirectWayRunner::Run(const Reading& reading, BoxSink& boxes, RowResults& results)
{
    EntryNumbers numbers;
    if (!ReadNumbers(reading, numbers)) return false;
    const bool gas = reading.fluid != 0;

    ResetQuantitiesAndUnits();
    PickUnitsQuietly(reading);
    idx_fluid = gas ? 1 : 0;

    const Muted muted(boxes);
    MeterCheckInput input;
    Plan& plan = plans_[gas ? 1 : 0];
    Walk walk;
    try {
        TCalcState& s = CalcState;
        GasDensityStores estimate{};
        if (gas) {
            // The last estimate before Calculate: EstimateGasDensity's steps on
            // the numbers, which it cannot take in place of its texts.
            s.Patm = ConvertedEntry(Entry::Patm, numbers[static_cast<size_t>(Entry::Patm)]);
            s.T = ConvertedEntry(Entry::T, numbers[static_cast<size_t>(Entry::T)]);
            s.R = ConvertedEntry(Entry::R, numbers[static_cast<size_t>(Entry::R)]);
            const Extended gamma = StoreLocalDensity();
            if (!(Abs(Extended(s.T)) >= kLowestSafeTemperature)) return false;
            estimate = {s.Patm, s.T, s.R, s.ro};
            // The Gamma text the estimate writes, as Calculate reads it.
            const std::optional<Extended> written = NumberReadBack(gamma, kGammaDigits);
            if (!written) return false;
            numbers[static_cast<size_t>(Entry::Gamma)] = *written;
        }
        if (gas)
            StoreEntriesAfterEstimate(numbers);
        else
            StoreEntries(numbers);
        input = MeterCheckInputFrom(CalcState, nullptr, gas);
        // The lines' formats and values, in order; printed below by the plan.
        auto line = [&walk, &plan](std::string_view format, std::initializer_list<double> values) {
            if (walk.lines == kMostLines || walk.count + values.size() > walk.values.size()) {
                walk.overflow = true;
                return;
            }
            // A line the plan does not have where it has it: planned again below.
            walk.unplanned = walk.unplanned || walk.lines >= plan.lines ||
                             format.data() != plan.formats[walk.lines].data() ||
                             format.size() != plan.formats[walk.lines].size();
            walk.formats[walk.lines] = format.data();
            walk.formatSizes[walk.lines] = format.size();
            walk.sizes[walk.lines++] = values.size();
            for (double value : values) walk.values[walk.count++] = value;
        };
        if (gas) {
            RepeatedEstimate repeated(estimate);
            const double hourly = ComputeGasQuantities(repeated, RatioPowers::QuickWhereCertain);
            ForEachGasResultLine(CalcState, hourly, line);
        } else {
            ComputeLiquidQuantities();
            ForEachLiquidResultLine(CalcState, line);
        }
    } catch (const Error&) {
        return false;
    }
    if (boxes.MutedBox() || walk.overflow) return false;
    if (walk.unplanned || walk.lines != plan.lines) LearnPlan(plan, walk);
    if (!plan.usual) return false;

    TakeFinishedVelocities(input, CalcState);
    checks_.clear();
    checkList_.clear();
    if (allChecks_) {
        SeparateCells(plan, walk, results.values);
        results.joinedValues.reset();
        checkList_ = RunMeterChecks(input, '.');
        checks_ = FailedChecksText(checkList_);
    } else {
        results.joinedValues = JoinedCells(plan, walk);
        AppendFailedBriefs(input, '.', checks_);
    }
    results.calculated = true;
    results.checks = checks_;
    results.checkList = &checkList_;
    return true;
}

std::string_view DirectWayRunner::JoinedCells(const Plan& plan, const Walk& walk)
{
    // Room for every number is kept; the bytes written could be any
    // member's to the compiler, hence the locals.
    // The delimiters before a cell (at most one a column) are written as a
    // block of them, the cell then written over the ones too many.
    char* out = cells_.data();
    for (size_t i = 0; i < plan.cellCount; ++i) {
        const Plan::Cell& cell = plan.cells[i];
        std::memcpy(out, delimiters_.data(), delimiters_.size());
        out = WriteFixedNumber(out + cell.delimitersBefore, walk.values[cell.value], cell.precision);
    }
    std::memcpy(out, delimiters_.data(), delimiters_.size());
    out += plan.trailingDelimiters;
    return std::string_view(cells_.data(), static_cast<size_t>(out - cells_.data()));
}

void DirectWayRunner::SeparateCells(const Plan& plan, const Walk& walk, ResultValueArray& values)
{
    values = {};
    char* out = cells_.data();
    for (size_t i = 0; i < plan.cellCount; ++i) {
        const Plan::Cell& cell = plan.cells[i];
        char* const start = out;
        out = WriteFixedNumber(out, walk.values[cell.value], cell.precision);
        values[cell.column] = std::string_view(start, static_cast<size_t>(out - start));
    }
}

}  // namespace quorelix::cli

// The direct way through a sheet's row.
#include "cli/direct_reading.h"

#include <algorithm>
#include <cmath>

#include "core/checks/meter_checks.h"
#include "core/flow/gas_density.h"
#include "core/flow/gas_flow.h"
#include "core/flow/liquid_flow.h"
#include "core/flow/report_line.h"
#include "core/flow/result_lines.h"
#include "core/platform/errors.h"
#include "core/state/calc_state.h"
#include "core/units/number_text.h"

namespace quorelix::cli {
namespace {

// The lowest |T| in kelvin for which the estimates the fast way skips cannot
// raise (fast_reading.cpp says why); a colder row takes the fast way.
constexpr long double kLowestSafeTemperature = 1;

// What the gas computation's density estimate sees: it has just run on the
// present numbers and units, so it hands its stores back, as the fast way's
// form does. Nothing else of a form is asked for.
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

DirectReadingRunner::DirectReadingRunner(char delimiter) : delimiter_(delimiter)
{
    for (size_t i = 0; i < 2; ++i) {
        const char separator = i == 0 ? '.' : ',';
        for (Entry entry : kAllEntries)
            initialNumbers_[i][static_cast<size_t>(entry)] =
                ParseNumber(InitialEntryText(entry, separator), separator).value_or(0);
    }
    cells_.resize(2 * kMostLines * kFixedNumberRoom + kResultColumns.size());
}

bool DirectReadingRunner::ReadNumbers(const Reading& reading, EntryNumbers& numbers) const
{
    numbers = initialNumbers_[reading.separator == '.' ? 0 : 1];
    for (Entry entry : kAllEntries) {
        const auto i = static_cast<size_t>(entry);
        if (!reading.entries[i]) continue;
        const std::optional<long double> number = ParseNumber(*reading.entries[i], reading.separator);
        if (!number) return false;
        numbers[i] = *number;
    }
    return true;
}

void DirectReadingRunner::LearnLine(bool gas, size_t index, std::string_view format)
{
    Line& line = lines_[gas ? 1 : 0][index];
    const ResultLineLayout layout = LayoutOfResultLine(format);
    line = {format.data(),
            format.size(),
            layout.simple && layout.numbers.size() <= line.numbers.size(),
            std::min(layout.numbers.size(), line.numbers.size()),
            0,
            {}};
    std::copy_n(layout.numbers.begin(), line.count, line.numbers.begin());
    for (size_t i = 0; i < line.count; ++i) line.values = std::max(line.values, line.numbers[i].value + 1);
}

inline void DirectReadingRunner::TakeLine(bool gas, size_t index, std::string_view format,
                                          std::initializer_list<double> values)
{
    if (index >= kMostLines) {
        usual_ = false;
        return;
    }
    const Line* line = &lines_[gas ? 1 : 0][index];
    if (line->address != format.data() || line->size != format.size()) {
        LearnLine(gas, index, format);
        line = &lines_[gas ? 1 : 0][index];
    }
    if (!line->usual || values.size() < line->values) {
        usual_ = false;
        return;
    }
    // Room for every number of the row is kept: at most two a line. The
    // bytes written could be any member's to the compiler, hence the copies.
    char* out = cells_.data() + used_;
    size_t next = nextColumn_;
    const char delimiter = delimiter_;
    for (size_t i = 0; i < line->count; ++i) {
        const ResultLineLayout::Number n = line->numbers[i];
        if (n.column < next) {
            usual_ = false;
            return;
        }
        out = EndCellsBefore(out, next, n.column, delimiter);
        out = WriteFixedNumber(out, values.begin()[n.value], n.precision);
        next = n.column + 1;
    }
    used_ = static_cast<size_t>(out - cells_.data());
    nextColumn_ = next;
}

inline char* DirectReadingRunner::EndCellsBefore(char* out, size_t next, size_t column, char delimiter)
{
    // A delimiter before every cell but the first.
    for (; next < column; ++next)
        if (next > 0) *out++ = delimiter;
    if (column > 0) *out++ = delimiter;
    return out;
}

bool DirectReadingRunner::Run(const Reading& reading, BoxSink& boxes, RowResults& results)
{
    if (reading.separator != '.' && reading.separator != ',') return false;
    EntryNumbers numbers;
    if (!ReadNumbers(reading, numbers)) return false;
    const bool gas = reading.fluid != 0;

    ResetQuantitiesAndUnits();
    for (const EntryFieldRow& field : kEntryFields) {
        const int unit = reading.units[static_cast<size_t>(field.entry)];
        if (unit != 0 && field.selector != nullptr && field.selector->index != nullptr) field.selector->index() = unit;
    }
    idx_fluid = gas ? 1 : 0;

    const Muted muted(boxes);
    usual_ = true;
    used_ = 0;
    nextColumn_ = 0;
    MeterCheckInput input;
    try {
        TCalcState& s = CalcState;
        GasDensityStores estimate{};
        if (gas) {
            // The last estimate before Calculate, as the fast way runs it.
            s.Patm = ConvertedEntry(Entry::Patm, numbers[static_cast<size_t>(Entry::Patm)]);
            s.T = ConvertedEntry(Entry::T, numbers[static_cast<size_t>(Entry::T)]);
            s.R = ConvertedEntry(Entry::R, numbers[static_cast<size_t>(Entry::R)]);
            const long double gamma = StoreLocalDensity();
            if (!(std::fabs(static_cast<long double>(s.T)) >= kLowestSafeTemperature)) return false;
            estimate = {s.Patm, s.T, s.R, s.ro};
            // The Gamma text the estimate writes, as Calculate reads it.
            const std::optional<long double> written = NumberReadBack(gamma, kGammaDigits);
            if (!written) return false;
            numbers[static_cast<size_t>(Entry::Gamma)] = *written;
        }
        StoreEntries(numbers);
        input = MeterCheckInputFrom(CalcState, nullptr, gas);
        size_t index = 0;
        auto line = [&](std::string_view format, std::initializer_list<double> values) {
            TakeLine(gas, index++, format, values);
        };
        if (gas) {
            RepeatedEstimate repeated(estimate);
            const double hourly = ComputeGasQuantities(repeated);
            ForEachGasResultLine(CalcState, hourly, line);
        } else {
            ComputeLiquidQuantities();
            ForEachLiquidResultLine(CalcState, line);
        }
    } catch (const Error&) {
        return false;
    }
    if (boxes.MutedBox() || !usual_) return false;
    if (nextColumn_ < kResultColumns.size()) {
        // The empty cells after the last.
        char* const end = cells_.data() + used_;
        used_ += static_cast<size_t>(EndCellsBefore(end, nextColumn_, kResultColumns.size() - 1, delimiter_) - end);
        nextColumn_ = kResultColumns.size();
    }

    input.V1 = CalcState.V1;
    input.V2 = CalcState.V2;
    checks_.clear();
    AppendFailedBriefs(input, '.', checks_);
    results.calculated = true;
    results.joinedValues = std::string_view(cells_.data(), used_);
    results.checks = checks_;
    results.checkList = nullptr;
    return true;
}

}  // namespace quorelix::cli

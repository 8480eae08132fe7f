// The fast way through one reading.
//
// Which density estimates a gas row runs in the window's way (reading.cpp):
//  a. one when "Gas" is picked and one for each new Patm or T unit: all on
//     the initial texts (T 20, Patm 10330, R 287) in some units;
//  b. one for each of T, Patm, R (in this keyboard order) whose text changes;
//  c. one inside Calculate, on the same texts and units as the last before it.
// The last estimate before Calculate always runs on the final texts and units,
// and every estimate stores the same four quantities and rewrites the Gamma
// text, so only the last one's effects remain. The earlier ones raise no box:
//  - those of (a): T is at least 11 K in any scale, Patm is finite and
//    positive in any unit and R is 287 (fast_reading_test tries every unit);
//  - those of (b) before the last: T's text is already the final one (T comes
//    first) and R's still the initial one (R comes last); Patm's is either.
//    When the last estimate succeeds, each of these reads only texts it read
//    without fault (or the initial ones), and with |T| >= 1 K, R = 287 and a
//    finite single-precision Patm the quotient Patm / R / T * 10 stays within
//    the single range: none can raise. A row with |T| < 1 K, or whose last
//    estimate fails, goes the window's way.
// (c) repeats the last estimate exactly, so its stores are handed back.
#include "cli/sheet/fast_reading.h"

#include <cmath>
#include <cstring>

#include "core/checks/meter_checks.h"
#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/flow/report_line.h"
#include "core/numeric/fixed_number.h"
#include "core/state/calc_state.h"

namespace quorelix::cli {
namespace {

// Marks a column the panel's cutting did not reach.
constexpr char kUnset[] = "";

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

SheetRowForm::SheetRowForm()
{
    for (size_t i = 0; i < 2; ++i)
        for (Entry entry : kAllEntries)
            initialTexts_[i][static_cast<size_t>(entry)] = InitialEntryText(entry, i == 0 ? '.' : ',');
    digits_.resize(4 * kFixedNumberRoom);
}

void SheetRowForm::Reset(char separator)
{
    separator_ = separator;
    if (separator == '.' || separator == ',') {
        const auto& initial = initialTexts_[separator == '.' ? 0 : 1];
        for (size_t i = 0; i < texts_.size(); ++i) texts_[i] = initial[i];
    } else {
        for (Entry entry : kAllEntries) {
            const auto i = static_cast<size_t>(entry);
            otherInitialTexts_[i] = InitialEntryText(entry, separator);
            texts_[i] = otherInitialTexts_[i];
        }
    }
    repeated_ = nullptr;
    ClearResults();
}

void SheetRowForm::ClearResults()
{
    goals_ = false;
    used_ = 0;
    cells_.fill(std::nullopt);
}

void SheetRowForm::AppendResult(std::string line)
{
    // The panel's cutting starts after this line.
    if (line == "Goals:") goals_ = true;
}

const SheetRowForm::Layout& SheetRowForm::FindLayout(std::string_view format)
{
    for (size_t i = 0; i < layouts_.size(); ++i)
        if (layouts_[i].address == format.data() && layouts_[i].size == format.size()) {
            nextLayout_ = i + 1;
            return layouts_[i];
        }
    layouts_.push_back({format.data(), format.size(), LayoutOfResultLine(format)});
    nextLayout_ = layouts_.size();
    return layouts_.back();
}

bool SheetRowForm::TakeReportLine(std::string_view format, std::initializer_list<double> values)
{
    if (!goals_) return true;  // the echo of the entries: no column shows it
    const Layout& layout = LayoutOf(format);
    auto value = [&](size_t i) { return i < values.size() ? values.begin()[i] : 0.0; };
    if (layout.where.simple) {
        for (const ResultLineLayout::Number& n : layout.where.numbers) {
            // Printed straight into the row's buffer, which keeps room for one more number.
            if (digits_.size() - used_ < kFixedNumberRoom) digits_.resize(digits_.size() * 2);
            char* const at = digits_.data() + used_;
            const char* end = WriteFixedNumber(at, value(n.value), n.precision);
            SetCell(n.column, used_, static_cast<size_t>(end - at));
            used_ += static_cast<size_t>(end - at);
        }
        return true;
    }
    // Print the whole line and cut it as the panel's lines are cut.
    const size_t offset = used_;
    const std::string text = FormatReport(format, values);
    if (digits_.size() - used_ < text.size()) digits_.resize(used_ + text.size() + kFixedNumberRoom);
    text.copy(digits_.data() + used_, text.size());
    used_ += text.size();
    const std::string_view line(digits_.data() + offset, text.size());
    ResultValueArray cut;
    cut.fill(std::string_view(kUnset, 0));
    TakeResultLine(line, cut);
    for (size_t column = 0; column < cut.size(); ++column)
        if (cut[column].data() != kUnset)
            SetCell(column, cut[column].empty() ? offset : static_cast<size_t>(cut[column].data() - digits_.data()),
                    cut[column].size());
    return true;
}

ResultValueArray SheetRowForm::Values() const
{
    ResultValueArray values{};
    for (size_t column = 0; column < values.size(); ++column)
        if (cells_[column])
            values[column] = std::string_view(digits_.data() + cells_[column]->first, cells_[column]->second);
    return values;
}

bool FastReadingRunner::Run(const Reading& reading, RowResults& results)
{
    ResetCalculationState();
    form_.Reset(reading.separator);
    const bool gas = reading.fluid != 0;

    // The units, then the texts: the order no longer matters, as no text
    // change raises anything here.
    PickUnitsQuietly(reading);
    for (Entry entry : kAllEntries)
        if (const auto& text = reading.entries[static_cast<size_t>(entry)]) form_.SetText(entry, *text);

    if (gas) {
        idx_fluid = 1;
        // The last estimate, unseen: when it fails, the row's boxes are the
        // window's way's to show.
        try {
            EstimateGasDensity(form_);
        } catch (const Error&) {
            return false;
        }
        if (!(std::fabs(static_cast<long double>(CalcState.T)) >= kLowestSafeTemperature)) return false;
        estimate_ = {CalcState.Patm, CalcState.T, CalcState.R, CalcState.ro};
        form_.RepeatDensityEstimate(&estimate_);
    }

    std::optional<TCalcState> converted;
    results.calculated = DispatchEvent([&] { Calculate(form_, &converted); });
    form_.RepeatDensityEstimate(nullptr);
    results.values = form_.Values();
    results.joinedValues.reset();
    checks_.clear();
    checkList_.clear();
    if (converted) {
        const MeterCheckInput input =
            MeterCheckInputFrom(*converted, results.calculated ? &CalcState : nullptr, idx_fluid != 0);
        if (allChecks_) {
            checkList_ = RunMeterChecks(input, '.', CheckTexts::All);
            checks_ = FailedChecksText(checkList_);
        } else {
            AppendFailedBriefs(input, '.', checks_);  // a CSV row shows only these
        }
    }
    results.checks = checks_;
    results.checkList = &checkList_;
    return true;
}

}  // namespace quorelix::cli

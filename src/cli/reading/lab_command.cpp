// The lab sheet on the command line. A CSV sheet's meter is set up as for one
// reading, then handed to the core's lab computation like the window hands
// itself; a lab sheet file brings its meter, which the options may repeat but
// never change.
#include "cli/reading/lab_command.h"

#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/fields.h"
#include "cli/output/box_sink.h"
#include "cli/output/stream_text.h"
#include "cli/reading/window_way.h"
#include "core/csv/csv_writer.h"
#include "core/lab/lab_columns.h"
#include "core/lab/lab_compute.h"
#include "core/lab/lab_csv.h"
#include "core/lab/lab_document_file.h"
#include "core/lab/lab_paste.h"
#include "core/lab/lab_sheet_result.h"
#include "core/numeric/extended.h"
#include "core/numeric/number_reader.h"

namespace quorelix::cli {
namespace {

// The result columns before and after u_C and deviation_pct.
constexpr const char* kLabResultColumns[] = {"dh_m", "sqrt_dh", "Q_theory_m3_s", "Q_measured_m3_s", "C"};
constexpr const char* kLabLaterColumns[] = {"V2_m_s", "Re_inlet", "Re_throat", "checks", "error"};
// A gas meter's columns after V2_m_s, with C = 1 as every column of the sheet.
constexpr const char* kFlowingColumns[] = {"m_dot_theory_kg_s", "V1_theory_at_inlet_density_m_s"};

// A per-row number with a point; empty when it is undefined.
std::string Cell(const std::optional<double>& value)
{
    return value ? LabNumberText(*value, '.') : std::string();
}

// The meter's text and unit of each entry an option can give.
struct MeterField {
    Entry entry;
    std::string LabMeter::*text;
    std::int32_t LabMeter::*unit;  // nullptr: one unit only
};

constexpr MeterField kMeterFields[] = {
    {Entry::D1, &LabMeter::D1, &LabMeter::unitD1},
    {Entry::D2, &LabMeter::D2, &LabMeter::unitD2},
    {Entry::Gamma, &LabMeter::Gamma, &LabMeter::unitGamma},
    {Entry::Patm, &LabMeter::Patm, &LabMeter::unitPatm},
    {Entry::T, &LabMeter::T, &LabMeter::unitT},
    {Entry::R, &LabMeter::R, nullptr},
    {Entry::k, &LabMeter::k, nullptr},
    {Entry::P1, nullptr, &LabMeter::unitP1},
    {Entry::P2, nullptr, &LabMeter::unitP2},
};

// The sheet's own texts in kLabTextOptions' order, each with the name the
// messages give it.
struct SheetText {
    const char* name;
    std::string& (*text)(LabDocument&);
};

constexpr SheetText kSheetTexts[] = {
    {"u(P)", [](LabDocument& d) -> std::string& { return d.uncertainties.P; }},
    {"u(volume)", [](LabDocument& d) -> std::string& { return d.uncertainties.volume_L; }},
    {"u(time)", [](LabDocument& d) -> std::string& { return d.uncertainties.time_s; }},
    {"u(Q)", [](LabDocument& d) -> std::string& { return d.uncertainties.Q_m3_s; }},
    {"u(D1)", [](LabDocument& d) -> std::string& { return d.uncertainties.D1; }},
    {"u(D2)", [](LabDocument& d) -> std::string& { return d.uncertainties.D2; }},
    {"water T", [](LabDocument& d) -> std::string& { return d.waterT; }},
    {"reference C", [](LabDocument& d) -> std::string& { return d.referenceC; }},
};
static_assert(std::size(kSheetTexts) == kLabTextOptions.size());

// An option's text agrees with the file's when it is the same text or the
// same number (read with the file's separator: "26.0" agrees with "26").
bool SameText(std::string_view option, const std::string& file, char separator)
{
    if (option == file) return true;
    const std::optional<Extended> a = ParseNumber(option, separator);
    const std::optional<Extended> b = ParseNumber(file, separator);
    return a && b && *a == *b;
}

std::string UnitName(const EntryFieldRow& field, int index)
{
    std::string_view name = field.selector->units[static_cast<size_t>(index - 1)];
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

// What the first option that disagrees with the file's meter says; empty
// when they all agree.
std::string Contradiction(const LabOptions& options, LabDocument& document)
{
    const LabMeter& meter = document.meter;
    const auto differs = [](const std::string& option, const std::string& what, const std::string& value) {
        return option + " contradicts the file's " + what + " " + value +
               "; leave the option out or give the file's value";
    };
    if (options.fluidGiven && options.meter.fluid != meter.fluid) {
        const char* names[] = {"liquid", "gas"};
        return differs(std::string("--fluid ") + names[options.meter.fluid], "fluid", names[meter.fluid]);
    }
    if (options.separatorGiven && options.meter.separator != meter.separator)
        return differs(std::string("--decimal-separator '") + options.meter.separator + "'", "decimal separator",
                       std::string("'") + meter.separator + "'");
    for (const MeterField& field : kMeterFields) {
        const EntryFieldRow& row = EntryFieldOf(field.entry);
        const std::string symbol(row.symbol);
        const auto& text = options.meter.entries[static_cast<size_t>(field.entry)];
        if (field.text != nullptr && text && !SameText(*text, meter.*field.text, meter.separator))
            return differs("--" + symbol + " '" + std::string(*text) + "'", symbol, "'" + meter.*field.text + "'");
        const int unit = options.meter.units[static_cast<size_t>(field.entry)];
        if (field.unit != nullptr && unit != 0 && unit != meter.*field.unit)
            return differs("--" + UnitOptionName(row) + " " + UnitName(row, unit), symbol + " unit",
                           UnitName(row, meter.*field.unit));
    }
    if (options.nu && !SameText(*options.nu, meter.nu, meter.separator)) {
        const std::string option = "--nu '" + std::string(*options.nu) + "'";
        if (meter.nu.empty()) return option + " contradicts the file, which gives no nu; leave the option out";
        return differs(option, "nu", "'" + meter.nu + "'");
    }
    for (size_t i = 0; i < kLabTextOptions.size(); ++i) {
        const std::optional<std::string_view>& text = options.texts[i];
        const std::string& file = kSheetTexts[i].text(document);
        if (!text || SameText(*text, file, meter.separator)) continue;
        const std::string option = "--" + std::string(kLabTextOptions[i]) + " '" + std::string(*text) + "'";
        if (file.empty())
            return option + " contradicts the file, which gives no " + kSheetTexts[i].name + "; leave the option out";
        return differs(option, kSheetTexts[i].name, "'" + file + "'");
    }
    return {};
}

// The pressure units of a CSV header against the options; empty when they agree.
std::string HeaderContradiction(const LabOptions& options, const LabSheetUnits& units)
{
    for (const auto& [entry, unit] : {std::pair{Entry::P1, units.P1}, std::pair{Entry::P2, units.P2}}) {
        const int option = options.meter.units[static_cast<size_t>(entry)];
        const EntryFieldRow& row = EntryFieldOf(entry);
        if (unit && option != 0 && option != *unit)
            return "--" + UnitOptionName(row) + " " + UnitName(row, option) + " contradicts the header's " +
                   std::string(row.symbol) + " (" + UnitName(row, *unit) + "); leave the option out";
    }
    return {};
}

int Refuse(std::FILE* err, std::string_view name, const std::string& why)
{
    WriteText(
        err, "quorelix-cli: " + std::string(name) + ": " + why + "\nTry 'quorelix-cli --help' for more information.\n");
    return kStatusUsage;
}

// A name the desktop gives lab sheet files (".qlab", in any case).
bool NamesALabSheetFile(std::string_view name)
{
    constexpr std::string_view kEnding = ".qlab";
    if (name.size() <= kEnding.size()) return false;
    const std::string_view ending = name.substr(name.size() - kEnding.size());
    for (size_t i = 0; i < kEnding.size(); ++i)
        if (ending[i] != kEnding[i] && (ending[i] | 0x20) != kEnding[i]) return false;
    return true;
}

}  // namespace

int RunLab(std::string_view text, std::string_view name, const LabOptions& options, std::FILE* out, std::FILE* err)
{
    std::vector<std::string> columns;
    LabDocument document;
    // A .qlab file that holds no document is a damaged lab sheet, not a CSV
    // sheet: say so rather than what a CSV reader would find wrong with it.
    if (!IsLabDocumentText(text) && NamesALabSheetFile(name)) {
        const bool empty = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
        WriteText(err, "quorelix-cli: " + std::string(name) + ": " +
                           (empty ? "the lab sheet file is empty" : "it is not a Quorelix lab sheet") + "\n");
        return kStatusUsage;
    }
    if (IsLabDocumentText(text)) {
        try {
            document = ReadLabDocument(text);
        } catch (const LabDocumentError& error) {
            WriteText(err, "quorelix-cli: " + std::string(name) + ": " + error.what() + "\n");
            return kStatusUsage;
        }
        if (options.delimiter) return Refuse(err, name, "--delimiter is for a CSV sheet; this is a lab sheet file");
        if (const std::string why = Contradiction(options, document); !why.empty()) return Refuse(err, name, why);
        for (LabColumn column : kLabTypedColumns) columns.push_back(LabColumnHeader(column, document.meter));
    } else {
        std::vector<LabRow>& rows = document.rows;
        LabSheetUnits units;
        try {
            rows = ReadLabSheet(text, options.meter.separator, &columns, &units, options.delimiter);
        } catch (const LabSheetError& error) {
            WriteText(err, "quorelix-cli: " + std::string(name) + ": " + error.Message() + "\n");
            return kStatusUsage;
        }
        if (const std::string why = HeaderContradiction(options, units); !why.empty()) return Refuse(err, name, why);
        {
            // Boxes of setting up the meter (a density estimate that fails) are
            // shown as for one reading.
            BoxSink boxes(err);
            WindowWayRunner runner;
            runner.Prepare(options.meter);
            document.meter = LabMeterFromForm(runner.Form());
        }
        LabMeter& meter = document.meter;
        if (options.nu) meter.nu = std::string(*options.nu);
        if (units.P1) meter.unitP1 = *units.P1;
        if (units.P2) meter.unitP2 = *units.P2;
        for (size_t i = 0; i < kLabTextOptions.size(); ++i)
            if (options.texts[i]) kSheetTexts[i].text(document) = std::string(*options.texts[i]);
    }
    const LabMeter& meter = document.meter;
    const std::vector<LabRow>& rows = document.rows;
    const LabResult lab = ComputeLabDocument(document);
    const bool deviations = !document.referenceC.empty();
    // A gas's mass flow and inlet velocity at its flowing densities, after V2_m_s.
    const bool gas = meter.fluid != 0;

    int status = lab.meterErrors.empty() ? kStatusCalculated : kStatusStopped;
    std::string table;
    {
        CsvWriter writer(table);
        for (const std::string& column : columns) writer.Field(column);
        for (const char* column : kLabResultColumns) writer.Field(column);
        writer.Field("u_C");
        if (deviations) writer.Field("deviation_pct");
        for (const char* column : kLabLaterColumns) {
            writer.Field(column);
            if (gas && std::string_view(column) == "V2_m_s")
                for (const char* flowing : kFlowingColumns) writer.Field(flowing);
        }
        writer.EndRecord();
        for (size_t i = 0; i < rows.size(); ++i) {
            const LabRowResult& r = lab.rows[i];
            for (const std::string& cell : LabRowFileCells(rows[i], columns, meter.separator)) writer.Field(cell);
            for (const auto& value : {r.dh, r.sqrtDh, r.Qtheory, r.Qmeasured, r.C, r.uC}) writer.Field(Cell(value));
            if (deviations) writer.Field(Cell(r.deviationPercent));
            writer.Field(Cell(r.V2));
            if (gas) {
                for (const double FlowingMass::*member : {&FlowingMass::massFlow, &FlowingMass::inletVelocity})
                    writer.Field(r.flowingMass ? Cell((*r.flowingMass).*member) : std::string());
            }
            for (const auto& value : {r.ReInlet, r.ReThroat}) writer.Field(Cell(value));
            writer.Field(FailedChecksText(r.checks));
            const std::string error = r.ErrorText();
            writer.Field(error);
            if (!error.empty()) status = kStatusStopped;
            writer.EndRecord();
        }
    }
    WriteText(out, table);
    std::fflush(out);

    std::string summary;
    for (const std::string& error : lab.meterErrors) (summary += "meter: ") += error + "\n";
    for (const std::string& line : LabResultLines(lab, '.')) (summary += line) += '\n';
    WriteText(err, summary);
    return status;
}

}  // namespace quorelix::cli

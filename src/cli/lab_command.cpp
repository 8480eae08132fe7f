// The lab sheet on the command line: the meter is set up as for one reading,
// then handed to the core's lab computation like the window hands itself.
#include "cli/lab_command.h"

#include <string>
#include <vector>

#include "cli/box_sink.h"
#include "core/csv/csv_writer.h"
#include "core/lab/lab_compute.h"
#include "core/lab/lab_csv.h"

namespace quorelix::cli {
namespace {

constexpr const char* kResultColumns[] = {"dh_m",   "sqrt_dh",  "Q_theory_m3_s", "Q_measured_m3_s", "C",
                                          "V2_m_s", "Re_inlet", "Re_throat",     "checks",          "error"};

void Write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A per-row number with a point; empty when it is undefined.
std::string Cell(const std::optional<double>& value)
{
    return value ? LabNumberText(*value, '.') : std::string();
}

}  // namespace

int RunLab(CsvReader& reader, std::string_view name, const Reading& meterOptions, std::optional<std::string_view> nu,
           std::FILE* out, std::FILE* err)
{
    const char separator = meterOptions.separator;
    std::vector<std::string> columns;
    std::vector<LabRow> rows;
    try {
        rows = ReadLabSheet(reader, separator, &columns);
    } catch (const LabSheetError& error) {
        Write(err, "quorelix-cli: " + std::string(name) + ": " + error.Message() + "\n");
        return 2;
    }

    LabMeter meter;
    {
        // Boxes of setting up the meter (a density estimate that fails) are
        // shown as for one reading.
        BoxSink boxes(err);
        ReadingRunner runner;
        runner.Prepare(meterOptions);
        meter = LabMeterFromForm(runner.Form());
    }
    if (nu) meter.nu = std::string(*nu);
    const LabResult lab = ComputeLab(meter, rows);

    int status = lab.meterErrors.empty() ? 0 : 1;
    std::string text;
    {
        CsvWriter writer(text);
        for (const std::string& column : columns) writer.Field(column);
        for (const char* column : kResultColumns) writer.Field(column);
        writer.EndRecord();
        for (size_t i = 0; i < rows.size(); ++i) {
            const LabRowResult& r = lab.rows[i];
            for (const std::string& cell : LabRowFileCells(rows[i], columns, separator)) writer.Field(cell);
            for (const auto& value : {r.dh, r.sqrtDh, r.Qtheory, r.Qmeasured, r.C, r.V2, r.ReInlet, r.ReThroat})
                writer.Field(Cell(value));
            writer.Field(FailedChecksText(r.checks));
            const std::string error = r.ErrorText();
            writer.Field(error);
            if (!error.empty()) status = 1;
            writer.EndRecord();
        }
    }
    Write(out, text);
    std::fflush(out);

    std::string summary;
    for (const std::string& error : lab.meterErrors) (summary += "meter: ") += error + "\n";
    for (const std::string& line : LabSummaryLines(lab.summary, '.')) (summary += line) += '\n';
    Write(err, summary);
    return status;
}

}  // namespace quorelix::cli

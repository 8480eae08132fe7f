// --format json, checked with a real JSON parser (Python's json module): one
// reading is one object, a sheet one object per line, with the same numbers
// as the panel and the CSV, whatever bytes the input held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_process.h"

namespace quorelix {
namespace {

using testing::Lines;
using testing::RunProcess;

const std::string kCli = QUORELIX_CLI;

// Runs a Python script on `input`; its standard output is the answer.
testing::ProcessResult Python(const std::string& script, const std::string& input,
                              const std::vector<std::string>& args = {})
{
    std::vector<std::string> all = {"-c", script};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess("/usr/bin/python3", all, input);
}

// Parses every line strictly (UTF-8, no NaN) and compares each row of the
// JSON Lines with the CSV of the same sheet: line, results (as numbers; null
// where the CSV prints +NAN; absent where its cell is empty), error, checks.
constexpr const char* kCompareWithCsv = R"(
import csv, io, json, sys
def strict(text):
    return json.loads(text, parse_constant=lambda c: sys.exit("not JSON: " + c))
objects = [strict(line) for line in sys.stdin.buffer.read().decode("utf-8").splitlines()]
rows = list(csv.reader(io.StringIO(open(sys.argv[1], encoding="utf-8", newline="").read())))
header, rows = rows[0], rows[1:]
first = header.index("A1_m2")
assert len(objects) == len(rows), (len(objects), len(rows))
for obj, row, line in zip(objects, rows, sys.argv[2].split(",")):
    assert obj["line"] == int(line), (obj["line"], line)
    for name, cell in zip(header[first:first + 16], row[first:first + 16]):
        if cell == "":
            assert name not in obj["results"], name
        elif cell.lstrip("+-").upper() in ("NAN", "INF"):
            assert obj["results"][name] is None, name
        else:
            assert obj["results"][name] == float(cell), (name, obj["results"][name], cell)
    assert (obj["error"] or "") == row[-1], (obj["error"], row[-1])
    failed = "; ".join(c["brief"] for c in obj["checks"] if not c["passed"])
    assert failed == row[-2], (failed, row[-2])
    print(obj["status"], obj["fluid"], len(obj["boxes"]))
)";

TEST(CliJson, SheetJsonLinesMatchTheCsv)
{
    char path[] = "/tmp/quorelix_json_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // A liquid, a gas, a row stopped by an error, a not-a-number row, a bad
    // row, an empty line (skipped, so the line numbers jump), hostile bytes.
    const std::string sheet =
        "fluid,P2,C,D1-unit,note\n"
        "liquid,50,0.9,cm,\n"
        "gas,50,0.95,,\n"
        "liquid,abc,,,\n"
        "\n"
        "liquid,400,,,\n"
        "liquid,,,inch,\n";
    // The note column is not a sheet column: strip it for this sheet.
    std::string plain;
    for (const std::string& line : Lines(sheet)) plain += line.substr(0, line.empty() ? 0 : line.rfind(',')) + "\n";
    const testing::ProcessResult csv = RunProcess(kCli, {"--csv", "-"}, plain);
    const testing::ProcessResult json = RunProcess(kCli, {"--csv", "-", "--format", "json"}, plain);
    EXPECT_EQ(json.status, csv.status);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, csv.err);
    FILE* file = std::fopen(path, "wb");
    std::fwrite(csv.out.data(), 1, csv.out.size(), file);
    std::fclose(file);
    const testing::ProcessResult check = Python(kCompareWithCsv, json.out, {path, "2,3,4,6,7"});
    std::remove(path);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(Lines(check.out),
              (std::vector<std::string>{"0 liquid 0", "0 gas 0", "1 liquid 1", "3 liquid 2", "1 liquid 0"}));
}

TEST(CliJson, OneReadingIsOneObjectWithThePanelsNumbers)
{
    constexpr const char* kSummary = R"(
import json, sys
obj = json.loads(sys.stdin.buffer.read().decode("utf-8"))
print(sorted(obj))
print(obj["fluid"], obj["decimal_separator"], obj["entries"], obj["units"]["P1"], obj["units"]["T"], obj["status"])
print(" ".join(k + "=" + repr(v) for k, v in obj["results"].items()))
print(obj["boxes"], obj["error"])
)";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> summary;
        int status;
    };
    const Case cases[] = {
        {"Liquid",
         {"--P1-unit", "Nt/m2", "--P1", "3167.47", "--C", "0.85"},
         {"['boxes', 'checks', 'decimal_separator', 'entries', 'error', 'fluid', 'results', 'status', 'units']",
          "liquid . {'P1': '3167.47', 'C': '0.85'} Nt/m2 'C 0",
          "A1_m2=0.000531 A2_m2=0.000201 H1_m=0.323 H2_m=0.043 P1_kgf_m2=316.67 P2_kgf_m2=42.168 V1_m_s=0.815 "
          "V2_m_s=2.152 Q_m3_s=0.000433 W_kg_s=0.432743",
          "[] None"},
         0},
        // A gas also has its mass flow and inlet velocity at its flowing
        // densities, and the note that names them.
        {"GasWithItsDensities",
         {"--fluid", "gas", "--T-unit", "'F", "--T", "68"},
         {"['boxes', 'checks', 'decimal_separator', 'entries', 'error', 'fluid', 'note', 'results', 'status', "
          "'units']",
          "gas . {'T': '68'} mmH2O 'F 0",
          "A1_m2=0.000531 A2_m2=0.000201 H1_m=263.072 H2_m=35.022 P1_kgf_m2=10446.78 P2_kgf_m2=10172.201 "
          "V1_m_s=23.167 V2_m_s=61.176 ro_kg_m3=1.228 ro1_kg_m3=1.242 ro2_kg_m3=1.209 Q_m3_s=0.0123 Q_m3_h=44.28 "
          "W_kg_s=0.015 m_dot_kg_s=0.015 V1_at_inlet_density_m_s=22.558",
          "[] None"},
         0},
        // +NAN in the panel is null in JSON; the math reports are the boxes.
        {"NotANumberIsNull",
         {"--P2", "400"},
         {"['boxes', 'checks', 'decimal_separator', 'entries', 'error', 'fluid', 'results', 'status', 'units']",
          "liquid . {'P2': '400'} mmH2O 'C 3",
          "A1_m2=0.000531 A2_m2=0.000201 H1_m=0.323 H2_m=0.4 P1_kgf_m2=316.747 P2_kgf_m2=392.257 V1_m_s=None "
          "V2_m_s=None Q_m3_s=None W_kg_s=None",
          "['sqrt: DOMAIN error', 'sqrt: DOMAIN error'] sqrt: DOMAIN error"},
         3},
        // Bytes that are not UTF-8, control characters and quotes stay valid JSON.
        {"HostileText",
         {"--C", "\xff\"\\\x01\xe2\x82"},
         {"['boxes', 'checks', 'decimal_separator', 'entries', 'error', 'fluid', 'results', 'status', 'units']",
          "liquid . {'C': '\xef\xbf\xbd\"\\\\\\x01\xef\xbf\xbd\xef\xbf\xbd'} mmH2O 'C 1", "",
          "['C: \\'\xef\xbf\xbd\"\\\\\\x01\xef\xbf\xbd\xef\xbf\xbd\\' is not a valid floating point value.'] C: "
          "'\xef\xbf\xbd\"\\\x01\xef\xbf\xbd\xef\xbf\xbd' is not a valid floating point value."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--decimal-separator", ".", "--format", "json"});
        const testing::ProcessResult cli = RunProcess(kCli, args);
        EXPECT_EQ(cli.status, c.status);
        ASSERT_EQ(Lines(cli.out).size(), 1u) << cli.out;
        const testing::ProcessResult python = Python(kSummary, cli.out);
        EXPECT_EQ(python.status, 0) << python.err << cli.out;
        EXPECT_EQ(Lines(python.out), c.summary);
    }
}

}  // namespace
}  // namespace quorelix

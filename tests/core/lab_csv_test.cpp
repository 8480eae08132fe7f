// The lab sheet file: what a saved sheet looks like, the round trip through
// a file (also with a comma as the user's separator), and the files that
// cannot be read, each with its line.
#include "core/lab/lab_csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/lab/lab_compute.h"

namespace quorelix {
namespace {

// P1 and P2 stand in each of these headers. The other columns follow what the rows fill: here no
// row gives a flow rate, so Q_m3_s is left out, and a single note is enough to bring in the note
// column.
TEST(LabCsv, SavedSheetUsesPointsAndOnlyTheColumnsItNeeds)
{
    // The rows are typed with a decimal comma and the writer turns it into a point: 46,5 becomes
    // 46.5 and 1,5e3 becomes 1.5e3. The comma in the note is text, so it stays; the field is
    // quoted and its inner quotes are doubled.
    const std::vector<LabRow> rows = {{"1200", "700", "46,5", "5", "", "first, \"warm\""},
                                      {"1,5e3", "700", "59", "5", "", ""}};
    EXPECT_EQ(WriteLabSheet(rows, ','),
              "P1,P2,volume_L,time_s,note\n1200,700,46.5,5,\"first, \"\"warm\"\"\"\n1.5e3,700,59,5,\n");
    EXPECT_EQ(WriteLabSheet({{"1200", "700", "", "", "0.0093", ""}}, '.'), "P1,P2,Q_m3_s\n1200,700,0.0093\n");
    // A sheet without rows still gets the volume and time columns, because the reader refuses a
    // header that has no measured flow.
    EXPECT_EQ(WriteLabSheet({}, '.'), "P1,P2,volume_L,time_s\n");
}

TEST(LabCsv, RoundTripGivesTheSameTableAndSummary)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        const std::string mark(1, separator);
        // Between them the rows fill all six columns. 7,2.1 mixes both marks, so it is no number
        // under either separator. The blank row must come back too, although the reader passes
        // over an empty line.
        const std::vector<LabRow> rows = {
            {"1200", "700", "46" + mark + "5", "5", "", "first, \"warm\"\nsecond line"},
            {"1500", "700", "59", "5", "", ""},
            {"2000", "800", "", "", "0" + mark + "0144", "flow meter"},
            {"abc", "800", "7,2.1", "5", "", "bad cells stay as typed"},
            {"", "", "", "", "", ""},
        };
        const std::string file = WriteLabSheet(rows, separator);
        std::vector<std::string> columns;
        const std::vector<LabRow> again = ReadLabSheet(file, separator, &columns);
        EXPECT_EQ(columns, (std::vector<std::string>{"P1", "P2", "volume_L", "time_s", "Q_m3_s", "note"}));
        ASSERT_EQ(again.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(again[i] == rows[i]) << "row " << i + 1;

        LabMeter meter = InitialLabMeter(separator);
        meter.D1 = "100";
        meter.D2 = "60";
        const std::vector<std::string> before = LabSummaryLines(ComputeLab(meter, rows).summary, '.');
        EXPECT_EQ(LabSummaryLines(ComputeLab(meter, again).summary, '.'), before);
        // The abc row and the blank row cannot be computed, so three of the five rows count.
        EXPECT_EQ(before[0], "rows used 3");
    }
}

TEST(LabCsv, ColumnsInAnyOrderAndARowUsesItsFlowRateWhenGiven)
{
    // The byte order mark must not become part of the first column's name, nor the carriage return
    // part of the last one's. In the literal, the escape for the mark ends only because n is no
    // hex digit; a column name starting with a to f would be swallowed by it.
    const std::vector<LabRow> rows = ReadLabSheet(
        "\xEF\xBB\xBFnote,Q_m3_s,time_s,P2,volume_L,P1\r\nx,,5,700,46.5,1200\r\n,0.0093,,700,,1200\r\n", ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0] == (LabRow{"1200", "700", "46,5", "5", "", "x"}));
    EXPECT_FALSE(rows[0].UsesFlowRate());
    EXPECT_TRUE(rows[1].UsesFlowRate());
}

// What a spreadsheet writes where the comma is the decimal mark: ';' between
// fields and ',' in numbers (a byte order mark and CRLF too); read into a
// sheet of either separator. A comma sheet is read as before, its notes as typed.
TEST(LabCsv, SemicolonSheetsAreReadWithCommaDecimals)
{
    struct Case {
        const char* what;
        const char* text;
        char separator;
        LabRow first;
    };
    // The decimal mark of the file follows from its field separator, and the cells are then
    // rewritten for the sheet: 100,5 between semicolons becomes 100.5 in a point sheet. The
    // unquoted note x,y keeps its comma, since only number cells are rewritten.
    const Case cases[] = {
        {"semicolons into a comma sheet",
         "\xEF\xBB\xBFP1;P2;volume_L;time_s;note\r\n400;50;100;12,9;\"a; b\"\r\n",
         ',',
         {"400", "50", "100", "12,9", "", "a; b"}},
        {"semicolons into a point sheet",
         "P1;P2;volume_L;time_s;note\n400;50;100,5;12,9;x,y\n",
         '.',
         {"400", "50", "100.5", "12.9", "", "x,y"}},
        {"commas into a comma sheet",
         "P1,P2,volume_L,time_s,note\n400,50,100.5,12.9,\"a; b\"\n",
         ',',
         {"400", "50", "100,5", "12,9", "", "a; b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LabRow> rows = ReadLabSheet(c.text, c.separator);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0] == c.first) << rows[0].P1 << "|" << rows[0].volume_L << "|" << rows[0].time_s << "|"
                                        << rows[0].note;
    }
}

TEST(LabCsv, UnreadableFilesNameTheirLine)
{
    struct Case {
        const char* name;
        const char* text;
        const char* message;
        long line;
    };
    const Case cases[] = {
        {"Empty", "", "line 1: the sheet is empty: it needs a header row", 1},
        {"UnknownColumn", "P1,P2,flow\n",
         "line 1: unknown column 'flow'; valid columns: P1, P2, volume_L, time_s, Q_m3_s, note (also volume, time, Q; "
         "a unit may follow in parentheses, as in 'P1 (mmHg)')",
         1},
        {"ColumnTwice", "P1,P2,P1,Q_m3_s\n", "line 1: column 'P1' appears twice", 1},
        {"ColumnTwiceUnderTwoNames", "P1,P2,Q_m3_s,Q (m3/s)\n", "line 1: column 'Q (m3/s)' appears twice", 1},
        {"UnknownPressureUnit", "P1 (cmHg),P2,Q\n",
         "line 1: unknown unit 'cmHg' for P1; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI", 1},
        {"VolumeInMillilitres", "P1,P2,volume (mL),time (s)\n", "line 1: unknown unit 'mL' for volume; known: L", 1},
        {"NoP2", "P1,Q_m3_s\n", "line 1: the sheet needs the columns P1 and P2", 1},
        {"VolumeWithoutTime", "P1,P2,volume_L\n",
         "line 1: volume_L and time_s go together: the sheet has only one of them", 1},
        {"NoMeasuredFlow", "P1,P2,note\n", "line 1: the sheet needs the measured flow: volume_L and time_s, or Q_m3_s",
         1},
        {"ShortRow", "P1,P2,Q_m3_s\n1,2,3\n\n4,5\n", "line 4: the row has 2 fields, the header 3", 4},
        {"UnclosedQuote", "P1,P2,Q_m3_s\n1,2,3\n1,2,\"3\n", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadLabSheet(std::string_view(c.text), '.');
            ADD_FAILURE() << "read without an error";
        } catch (const LabSheetError& error) {
            EXPECT_EQ(error.Line(), c.line);
            // A null message means that only the line number is compared.
            if (c.message != nullptr) {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
    }
}

TEST(LabCsv, HeaderUnitsAreReadAndOldHeadersGiveNone)
{
    struct Case {
        const char* name;
        const char* text;
        // These are positions, counted from 1, in the list of pressure units that the unknown unit
        // message prints: mmHg is 8, Nt/m2 is 4 and kPa is 6. No value means that the header named
        // no unit.
        std::optional<std::int32_t> P1, P2;
        LabRow row;
    };
    const Case cases[] = {
        {"OldNames",
         "P1,P2,volume_L,time_s,Q_m3_s,note\n1,2,3,4,5,x\n",
         std::nullopt,
         std::nullopt,
         {"1", "2", "3", "4", "5", "x"}},
        {"ExportNames",
         "P1 (mmHg),P2 (Nt/m2),volume (L),time (s),Q (m3/s),note\n1,2,3,4,5,x\n",
         8,
         4,
         {"1", "2", "3", "4", "5", "x"}},
        {"OneUnitOnly", "Q (m³/s),p2,P1 (kPa)\n0.5,2,1\n", 6, std::nullopt, {"1", "2", "", "", "0,5", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabSheetUnits units;
        units.P1 = 99;  // overwritten, also by nothing
        std::vector<std::string> columns;
        const std::vector<LabRow> rows = ReadLabSheet(std::string_view(c.text), ',', &columns, &units);
        EXPECT_EQ(units.P1, c.P1);
        EXPECT_EQ(units.P2, c.P2);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], c.row);
        // The CLI echoes the row under the header's own names.
        std::vector<std::string> echoed = LabRowFileCells(rows[0], columns, ',');
        EXPECT_EQ(echoed.size(), columns.size());
    }
}

TEST(LabCsv, ExportWritesUnitsAndReadsBackToTheSameRows)
{
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("separator ") + separator);
        const std::string mark(1, separator);
        LabMeter meter = InitialLabMeter(separator);
        meter.unitP1 = 8;
        meter.unitP2 = 4;
        // The cells follow the sheet's separator, while the export has points in both passes:
        // 1,2e-3 and 1.2e-3 both become 1.2e-3.
        const std::vector<LabRow> rows = {
            {"40", "5" + mark + "5", "46" + mark + "5", "5", "", "first, \"warm\"\nsecond line"},
            {"50", "6", "", "", "1" + mark + "2e-3", ""},
            {"abc", "", "", "", "", "bad cells stay as typed"},
        };
        const std::string file = ExportLabSheet(rows, meter);
        EXPECT_EQ(file.substr(0, file.find('\n')), "P1 (mmHg),P2 (Nt/m2),volume (L),time (s),Q (m3/s),note");
        // The leading line end ties the match to the start of a row. The match stops inside the
        // note, before its doubled quotes and its own line end.
        EXPECT_NE(file.find("\n40,5.5,46.5,5,,\"first"), std::string::npos) << file;
        EXPECT_NE(file.find("\n50,6,,,1.2e-3,\n"), std::string::npos) << file;

        LabSheetUnits units;
        EXPECT_EQ(ReadLabSheet(file, separator, nullptr, &units), rows);
        EXPECT_EQ(units.P1, meter.unitP1);
        EXPECT_EQ(units.P2, meter.unitP2);
    }
}

}  // namespace
}  // namespace quorelix

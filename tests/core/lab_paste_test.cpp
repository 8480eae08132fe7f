// Column names with units, and blocks pasted into the lab sheet: a block
// whose first line names columns goes by name, any other fills the columns
// from where it lands, and a block that does not fit is refused whole.
#include "core/lab/lab_paste.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/lab/lab_columns.h"

namespace quorelix {
namespace {

// The table is indexed by the enumerator's value, so its order must follow LabColumn: P1, P2,
// Volume, Time, FlowRate, Note. Nothing checks the bounds; a column added to the enum needs its
// title here at the same place. The returned pointer stays good after the call because it points
// at a string literal, not into the local array.
const char* Title(LabColumn column)
{
    constexpr const char* kTitles[] = {"P1", "P2", "volume", "time", "Q", "note"};
    return kTitles[static_cast<int>(column)];
}

// Text that is no column's name gives an empty result and no exception, which is what lets a line
// of readings be told from a header. The exception is kept for a known column with a unit it
// cannot have, tested next.
TEST(LabColumnNames, ReadsNamesWithAndWithoutUnits)
{
    struct Case {
        const char* name;
        std::optional<LabColumn> column;  // nothing: no column's name
        // The 1-based index of the pressure unit. It is empty when the name gives no unit, and
        // also for the other columns, whose units are accepted but not returned.
        std::optional<std::int32_t> unit;
    };
    // Letter case and outer spaces do not matter in the column's name, and spaces inside the
    // brackets are dropped: "p1 ( PSI )" is P1 with unit 11. An unclosed bracket, as in "P1
    // (mmHg", makes the text no name at all rather than a bad unit.
    const Case cases[] = {
        {"P1", LabColumn::P1, std::nullopt},
        {" P2 ", LabColumn::P2, std::nullopt},
        {"P1 (mmHg)", LabColumn::P1, 8},
        {"P2(Nt/m2)", LabColumn::P2, 4},
        {"p1 ( PSI )", LabColumn::P1, 11},
        {"volume_L", LabColumn::Volume, std::nullopt},
        {"Volume (L)", LabColumn::Volume, std::nullopt},
        {"time_s", LabColumn::Time, std::nullopt},
        {"TIME (s)", LabColumn::Time, std::nullopt},
        {"Q_m3_s", LabColumn::FlowRate, std::nullopt},
        {"Q (m3/s)", LabColumn::FlowRate, std::nullopt},
        {"Q (m\u00B3/s)", LabColumn::FlowRate, std::nullopt},
        {"q", LabColumn::FlowRate, std::nullopt},
        {"Note", LabColumn::Note, std::nullopt},
        {"P3", std::nullopt, std::nullopt},
        {"400", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"P1 (mmHg", std::nullopt, std::nullopt},
        {"flow (m3/s)", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LabColumnName> read = ReadLabColumnName(c.name);
        // Once both sides are known to agree, the read below may dereference c.column: it is set
        // exactly when the result is. A mismatch ends the whole test, so the later names are not
        // tried.
        ASSERT_EQ(read.has_value(), c.column.has_value());
        if (!read) continue;
        EXPECT_EQ(read->column, *c.column);
        EXPECT_EQ(read->pressureUnit, c.unit);
    }
}

// Here the column is recognised and the unit is not, which must throw and not pass as "no name".
// Units are matched with their case, unlike column names: "mmHg" is known and "mmhg" is refused.
// Empty brackets count as a unit that was given, the empty one.
TEST(LabColumnNames, RefusesAUnitTheColumnCannotHave)
{
    const std::pair<const char*, const char*> cases[] = {
        {"P1 (cmHg)",
         "unknown unit 'cmHg' for P1; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI"},
        {"P2 (mmhg)",
         "unknown unit 'mmhg' for P2; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI"},
        {"P1 ()", "unknown unit '' for P1; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI"},
        {"volume (mL)", "unknown unit 'mL' for volume; known: L"},
        {"time_s (min)", "unknown unit 'min' for time; known: s"},
        {"Q (L/s)", "unknown unit 'L/s' for Q; known: m3/s, m\u00B3/s"},
        {"note (text)", "the note column has no unit: 'text'"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        try {
            ReadLabColumnName(name);
            // Reached only when the call returns normally; without it a name wrongly accepted
            // would pass unnoticed.
            ADD_FAILURE() << "read without an error";
        } catch (const LabColumnNameError& error) {
            // The std::string makes this a comparison of texts; two char pointers would be
            // compared by address.
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(LabColumnNames, HeadersAndUnitNames)
{
    // The two pressures get different units so that a header built from the wrong one shows: 4 is
    // Nt/m2 for P1 and 8 is mmHg for P2.
    LabMeter meter = InitialLabMeter('.');
    meter.unitP1 = 4;
    meter.unitP2 = 8;
    std::vector<std::string> headers;
    for (LabColumn column : kLabTypedColumns) headers.push_back(LabColumnHeader(column, meter));
    EXPECT_EQ(headers,
              (std::vector<std::string>{"P1 (Nt/m2)", "P2 (mmHg)", "volume (L)", "time (s)", "Q (m3/s)", "note"}));
    // Index to name and back must return the same number for the whole range 1 to 11. The
    // neighbours 0 and 12 give an empty name, and an empty name gives no index.
    for (std::int32_t unit = 1; unit <= 11; ++unit) EXPECT_EQ(PressureUnitIndex(PressureUnitName(unit)), unit);
    EXPECT_EQ(PressureUnitName(0), "");
    EXPECT_EQ(PressureUnitName(12), "");
    // The lookup trims nothing, so one trailing space is enough to miss.
    EXPECT_EQ(PressureUnitIndex("Nt/m2 "), std::nullopt);
    EXPECT_EQ(PressureUnitIndex(""), std::nullopt);
}

// The plan's cells as "row column=text", in order.
std::vector<std::string> Cells(const LabPastePlan& plan)
{
    std::vector<std::string> cells;
    // Rows count from 0 at the first line of readings; a header line is not counted.
    for (const LabPasteCell& cell : plan.cells)
        cells.push_back(std::to_string(cell.row) + " " + Title(cell.column) + "=" + cell.text);
    return cells;
}

TEST(LabPaste, PlansBlocksByNameOrByPlace)
{
    struct Case {
        const char* name;
        std::string text;
        // Where the block lands. It decides the columns of an unnamed block only: a block with
        // names goes to the same columns from any start.
        LabColumn start;
        bool named;
        size_t rows;
        std::vector<std::string> cells;
    };
    // A missing cell and an empty one differ: the short line "1" under three names plans P1 alone,
    // while an empty cell between tabs plans an empty text that clears its column. One number in
    // the first line is enough to make it readings, so "400\tP2" puts the text P2 into a cell. A
    // quote groups tabs and line ends only when it opens the cell; in 5" pipe it is plain text.
    const Case cases[] = {
        // Five named columns once put the notes into Q, the fifth typed column.
        {"FiveNamedColumnsGoByName",
         "P1\tP2\tvolume\ttime\tnote\n400\t50\t100\t12.9\tfull valve\n500\t60\t120\t12.1\t\n",
         LabColumn::P1,
         true,
         2,
         {"0 P1=400", "0 P2=50", "0 volume=100", "0 time=12.9", "0 note=full valve", "1 P1=500", "1 P2=60",
          "1 volume=120", "1 time=12.1", "1 note="}},
        {"NamesInAnyOrderCaseAndUnitsWhereverItLands",
         "Note\tQ (m\u00B3/s)\tP2 (mmH2O)\tp1\r\nx\t0.01\t50\t400\r\n",
         LabColumn::Time,
         true,
         1,
         {"0 note=x", "0 Q=0.01", "0 P2=50", "0 P1=400"}},
        {"OldCsvNames", "P1\tP2\tQ_m3_s\n1\t2\t3", LabColumn::P2, true, 1, {"0 P1=1", "0 P2=2", "0 Q=3"}},
        {"ShortLinesGiveTheirCells", "P1\tP2\tnote\n1\n2\t3\n", LabColumn::P1, true, 2, {"0 P1=1", "1 P1=2", "1 P2=3"}},
        {"UnnamedEmptyColumnIsSkipped", "P1\t\tP2\n1\t\t2\n", LabColumn::P1, true, 1, {"0 P1=1", "0 P2=2"}},
        {"HeaderAlone", "P1\tP2\n", LabColumn::P1, true, 0, {}},
        {"PlainFromP2",
         "50\t100\t12.9\n60\t110\t13\n",
         LabColumn::P2,
         false,
         2,
         {"0 P2=50", "0 volume=100", "0 time=12.9", "1 P2=60", "1 volume=110", "1 time=13"}},
        {"PlainFillsEveryTypedColumn",
         "1\t2\t3\t4\t5\tsix",
         LabColumn::P1,
         false,
         1,
         {"0 P1=1", "0 P2=2", "0 volume=3", "0 time=4", "0 Q=5", "0 note=six"}},
        {"EmptyCellsClearTheirColumn", "\t2\n", LabColumn::P1, false, 1, {"0 P1=", "0 P2=2"}},
        {"TrailingEmptyCellsBeyondTheSheetAreDropped", "a\t\t\n", LabColumn::Note, false, 1, {"0 note=a"}},
        {"AFirstLineWithANumberIsReadings", "400\tP2\n", LabColumn::P1, false, 1, {"0 P1=400", "0 P2=P2"}},
        {"QuotedCellsFromASpreadsheet",
         "\"two\nlines\twith \"\"quotes\"\"\"\t5\" pipe\n",
         LabColumn::FlowRate,
         false,
         1,
         {"0 Q=two\nlines\twith \"quotes\"", "0 note=5\" pipe"}},
        {"CrLfAndNoLastLineEnd", "1\r\n2\r\n3", LabColumn::P1, false, 3, {"0 P1=1", "1 P1=2", "2 P1=3"}},
        {"EmptyBlock", "", LabColumn::P1, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabPastePlan plan = PlanLabPaste(c.text, c.start, InitialLabMeter('.'));
        EXPECT_EQ(plan.error, "");
        EXPECT_EQ(plan.named, c.named);
        EXPECT_EQ(plan.rows, c.rows);
        EXPECT_EQ(Cells(plan), c.cells);
    }
}

// Cells copied from a sheet of the other decimal separator arrive in the
// sheet's: a number that reads only with the other mark is rewritten; notes,
// texts that are no number either way and numbers that read both ways stay.
TEST(LabPaste, NumbersOfTheOtherSeparatorAreWrittenWithTheSheets)
{
    struct Case {
        const char* name;
        // The sheet's decimal separator; the cells expected below are written with it.
        char sheet;
        const char* text;
        std::vector<std::string> cells;
    };
    // In a point sheet "100,5" reads only with the comma, so it becomes "100.5", while the note
    // "2,5 turns" keeps its comma. In a comma sheet "1.2e-3" becomes "1,2e-3", but "1.2.3" is a
    // number with neither mark and is left as it is.
    const Case cases[] = {
        {"PointSheetGetsCommaNumbers",
         '.',
         "400\t50\t100,5\t12,9\t\t2,5 turns\n",
         {"0 P1=400", "0 P2=50", "0 volume=100.5", "0 time=12.9", "0 Q=", "0 note=2,5 turns"}},
        {"CommaSheetGetsPointNumbers",
         ',',
         "P1\ttime\tQ\n300\t15.0\t1.2e-3\n",
         {"0 P1=300", "0 time=15,0", "0 Q=1,2e-3"}},
        {"NoNumberEitherWayStays", ',', "3x0\t1.2.3\n", {"0 P1=3x0", "0 P2=1.2.3"}},
        {"TheSheetsOwnStay", ',', "12,5\t7\n", {"0 P1=12,5", "0 P2=7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabPastePlan plan = PlanLabPaste(c.text, LabColumn::P1, InitialLabMeter(c.sheet));
        EXPECT_EQ(plan.error, "");
        EXPECT_EQ(Cells(plan), c.cells);
    }
}

TEST(LabPaste, RefusesABlockThatDoesNotFitWhole)
{
    struct Case {
        const char* name;
        std::string text;
        LabColumn start;
        std::string error;
    };
    // The widest line counts, not the first: from P2 five columns remain, and the second line has
    // six cells. Repeats are found by column, not by spelling, so "P1" and "P1 (mmH2O)" clash,
    // even with no readings below. Line numbers in the messages start at 1 with the header. A
    // column without a name is refused here because it holds "x"; with empty cells it is skipped.
    const Case cases[] = {
        {"TooWideFromItsColumn", "1\t2\n1\t2\t3\t4\t5\t6\n", LabColumn::P2,
         "The block has 6 columns, but from P2 on the sheet has 5 typed columns. Nothing was pasted."},
        {"TooWideAtTheNote", "a\tb\n", LabColumn::Note,
         "The block has 2 columns, but from note on the sheet has 1 typed column. Nothing was pasted."},
        {"ColumnNamedTwice", "P1\tvolume_L\tP1 (mmH2O)\n1\t2\t3\n", LabColumn::P1,
         "The block's first line names P1 twice. Nothing was pasted."},
        {"VolumeNamedTwice", "volume\tvolume_L\n", LabColumn::P1,
         "The block's first line names volume twice. Nothing was pasted."},
        {"PressureUnitNotTheSheets", "P1 (mmH2O)\tP2 (mmHg)\n1\t2\n", LabColumn::P1,
         "The block's P2 is in mmHg, the sheet's in mmH2O: set the sheet's P2 unit first. Nothing was pasted."},
        {"UnknownUnit", "P1 (cmHg)\tP2\n1\t2\n", LabColumn::P1,
         "The block's first line: unknown unit 'cmHg' for P1; known: atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, "
         "mmH2O, mH2O, PSI. Nothing was pasted."},
        {"LineWiderThanTheHeader", "P1\tP2\n1\t2\n1\t2\t3\n", LabColumn::P1,
         "Line 3 of the block has 3 cells, its first line names 2 columns. Nothing was pasted."},
        {"CellUnderNoName", "P1\t\tP2\n1\tx\t2\n", LabColumn::P1,
         "Column 2 of the block has no name in its first line. Nothing was pasted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LabPastePlan plan = PlanLabPaste(c.text, c.start, InitialLabMeter('.'));
        EXPECT_EQ(plan.error, c.error);
        // An error must leave no cells in the plan, or a caller could paste part of a refused
        // block.
        EXPECT_TRUE(plan.cells.empty());
    }

    // The same header is welcome once the sheet's unit is the block's.
    LabMeter meter = InitialLabMeter('.');
    // Unit 8 is mmHg, the unit the block's P2 names. P1 stays in the initial mmH2O, so both
    // headers now match.
    meter.unitP2 = 8;
    const LabPastePlan plan = PlanLabPaste("P1 (mmH2O)\tP2 (mmHg)\n1\t2\n", LabColumn::P1, meter);
    EXPECT_EQ(plan.error, "");
    EXPECT_EQ(Cells(plan), (std::vector<std::string>{"0 P1=1", "0 P2=2"}));
}

}  // namespace
}  // namespace quorelix

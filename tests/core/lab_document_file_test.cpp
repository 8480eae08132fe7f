// The lab sheet file: a document comes back as it was written (every text,
// both separators, the same computed summary), the layout is fixed, files
// from other writers read, and every kind of unreadable file says why.
#include "core/lab/lab_document_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/utf8.h"
#include "core/lab/lab_compute.h"

namespace quorelix {
namespace {

using namespace std::string_literals;

// Fills every text of the sheet, so that a field lost by the writer or the reader shows up when
// documents are compared. Three of the five rows can be computed; the abc row and the blank one
// cannot. The number texts use the given separator, apart from 7,2.1, which is no number under
// either.
LabDocument Water(char separator)
{
    const std::string mark(1, separator);
    LabDocument document;
    document.meter = InitialLabMeter(separator);
    document.meter.D1 = "100";
    document.meter.D2 = "60";
    document.meter.nu = "1" + mark + "0e-6";
    document.title = "Bench 3 \u2014 water at 20 \u00B0C";
    document.notes = "Valve fully open for the first row.\nManometer \"B\", read twice.\n";
    document.author = "Group B: A. Yılmaz, B. Kaya";
    document.course = "Fluid Mechanics Lab";
    document.waterT = "18" + mark + "5";
    document.referenceC = "0" + mark + "98";
    // The fourth entry, Q_m3_s, is left empty on purpose of the mix: filled and empty texts both
    // have to survive.
    document.uncertainties = {"1", "0" + mark + "05", "0" + mark + "2", "", "0" + mark + "05", "5e-2"};
    document.rows = {
        {"1200", "700", "46" + mark + "5", "5", "", "first, \"warm\""},
        {"1500", "700", "59", "5", "", ""},
        {"2000", "800", "", "", "0" + mark + "0144", "Gr\u00F6\u00DFe \u2713 \U0001D11E"},
        {"abc", "800", "7,2.1", "5", "", "bad cells stay as typed"},
        {"", "", "", "", "", ""},
    };
    return document;
}

// Steps through the text one sequence at a time. Utf8SequenceLength gives 0 where no valid
// sequence starts, and that has to be tested before the step, or the loop would never move on. An
// empty text counts as valid.
bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

TEST(LabDocumentFile, RoundTripKeepsTheDocumentAndItsSummary)
{
    for (char separator : {'.', ','}) {
        // Fluid 0 is written as "liquid" and 1 as "gas".
        for (std::int32_t fluid : {0, 1}) {
            SCOPED_TRACE(std::string("separator ") + separator + ", fluid " + std::to_string(fluid));
            LabDocument document = Water(separator);
            document.meter.fluid = fluid;
            if (fluid == 1) {
                // Units away from the initial ones, "Nt/m2 " (a trailing blank in its table) among them.
                document.meter.unitD1 = 3;
                // Unit numbers are positions, counted from 1, in the list for that quantity. With
                // D1 in cm the text 10 is the same 100 mm as in the liquid pass, and 68 in 'F is
                // 20 in 'C, so the meter stays a plausible one while its units change.
                document.meter.unitGamma = 4;
                document.meter.unitPatm = 4;
                document.meter.Patm = "101325";
                document.meter.unitT = 2;
                document.meter.T = "68";
                document.meter.unitP1 = 5;
                document.meter.unitP2 = 5;
                document.meter.D1 = "10";
            }
            const std::string text = WriteLabDocument(document);
            EXPECT_EQ(text.back(), '\n');
            const LabDocument again = ReadLabDocument(text);
            EXPECT_EQ(again, document);
            // Writing the document just read must give the same bytes. This also catches a change
            // in the text that the comparison of the two documents would not show.
            EXPECT_EQ(WriteLabDocument(again), text);

            const LabResult before = ComputeLab(document.meter, document.rows);
            EXPECT_EQ(LabSummaryLines(ComputeLab(again.meter, again.rows).summary, '.'),
                      LabSummaryLines(before.summary, '.'));
            // Pins the count, so that two equally empty summaries cannot pass as a match.
            EXPECT_EQ(LabSummaryLines(before.summary, '.')[0], "rows used 3");
        }
    }
}

TEST(LabDocumentFile, EveryTextComesBackByteForByte)
{
    // Each text goes into the title, the notes, a meter entry, a number cell and a note.
    std::string controls;
    // The characters are added one by one because the first is a zero, at which a string built
    // from a plain literal would end.
    for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
    // The file must be valid UTF-8 even when a text is not, so bytes that are no UTF-8 need an
    // escaped form that the reader turns back into the same bytes. The typed backslash text checks
    // the opposite: characters that merely look like an escape must come back as typed, not
    // decoded.
    const std::string texts[] = {
        "",
        "\"quoted\" and \\backslashed\\ and /slashed/",
        controls + "\x7F",
        "tab\there, new line\nthere, CR LF\r\n",
        "\u00E9\u00E8 \u4E2D\u6587 \U0001F600 \uFFFD",
        "\\udc80 typed as text",
        "\xFF\xFE",              // bytes that are never UTF-8
        "\xC3",                  // a sequence cut short at the end
        "\xE2\x82x",             // and in the middle
        "\x80\xBF",              // continuation bytes alone
        "\xED\xA0\x80",          // an encoded surrogate
        "\xF4\x90\x80\x80",      // beyond U+10FFFF
        "\xC0\xAF",              // an overlong '/'
        "\xC3\xA9\xFF\xC3\xA9",  // valid around invalid
    };
    for (const std::string& hostile : texts) {
        SCOPED_TRACE(::testing::PrintToString(hostile));
        LabDocument document = Water('.');
        document.title = hostile;
        // Putting the text in twice places a sequence cut short both before a line end and at the
        // very end of the string.
        document.notes = hostile + "\n" + hostile;
        document.meter.k = hostile;
        document.rows[1].P2 = hostile;
        document.rows[2].note = hostile;
        const std::string text = WriteLabDocument(document);
        // Checked apart from the round trip, because a writer that copied bad bytes straight
        // through and a reader that accepted them would still agree with each other.
        EXPECT_TRUE(IsValidUtf8(text)) << "the file must be UTF-8 whatever the texts hold";
        EXPECT_EQ(ReadLabDocument(text), document);
    }
}

// The layout is part of the format: people diff these files and keep them
// in version control, so the same document always gives the same bytes.
TEST(LabDocumentFile, WritesOneFixedLayout)
{
    LabDocument document;
    document.meter = InitialLabMeter(',');
    // Only the unit changes here; the text stays at the initial 10330, as a unit number and its
    // text are stored separately.
    document.meter.unitPatm = 4;
    document.meter.unitP2 = 8;
    document.title = "Run \"7\"";
    document.rows = {{"400", "50", "100", "12,9", "", "full valve"}};
    // The keys come in a fixed order with two blanks per level, and each row takes one line, so a
    // changed cell shows as one changed line. R and k carry no unit, and Nt/m2 is written without
    // the trailing blank of its table.
    EXPECT_EQ(
        WriteLabDocument(document),
        "{\n"
        "  \"format\": \"quorelix-lab-sheet\",\n"
        "  \"version\": 1,\n"
        "  \"title\": \"Run \\\"7\\\"\",\n"
        "  \"notes\": \"\",\n"
        "  \"author\": \"\",\n"
        "  \"course\": \"\",\n"
        "  \"decimal_separator\": \",\",\n"
        "  \"meter\": {\n"
        "    \"fluid\": \"liquid\",\n"
        "    \"D1\": {\"text\": \"26\", \"unit\": \"mm\"},\n"
        "    \"D2\": {\"text\": \"16\", \"unit\": \"mm\"},\n"
        "    \"Gamma\": {\"text\": \"1000\", \"unit\": \"kgf/m3\"},\n"
        "    \"Patm\": {\"text\": \"10330\", \"unit\": \"Nt/m2\"},\n"
        "    \"T\": {\"text\": \"20\", \"unit\": \"'C\"},\n"
        "    \"R\": {\"text\": \"287\"},\n"
        "    \"k\": {\"text\": \"1,4\"},\n"
        "    \"nu\": {\"text\": \"\", \"unit\": \"m2/s\"}\n"
        "  },\n"
        "  \"units\": {\"P1\": \"mmH2O\", \"P2\": \"mmHg\"},\n"
        "  \"water_T\": {\"text\": \"\", \"unit\": \"'C\"},\n"
        "  \"reference_C\": \"\",\n"
        "  \"uncertainties\": {\"P\": \"\", \"volume_L\": \"\", \"time_s\": \"\", \"Q_m3_s\": \"\", \"D1\": \"\", "
        "\"D2\": \"\"},\n"
        "  \"rows\": [\n"
        "    {\"P1\": \"400\", \"P2\": \"50\", \"volume_L\": \"100\", \"time_s\": \"12,9\", \"Q_m3_s\": \"\", "
        "\"note\": \"full valve\"}\n"
        "  ]\n"
        "}\n");
    // Without rows the array closes on the line it opened, with no empty line between the
    // brackets.
    document.rows.clear();
    EXPECT_NE(WriteLabDocument(document).find("  \"rows\": []\n}\n"), std::string::npos);
}

TEST(LabDocumentFile, ReadsWhatAnotherWriterMayWrite)
{
    // Compact, keys in another order, escapes a JSON library may choose, no
    // title, notes or nu, row cells left out, a byte-order mark.
    const std::string text =
        "\xEF\xBB\xBF{\"rows\":[{\"note\":\"caf\\u00e9 \\ud834\\udd1e \\/\"},{\"P2\":\"5\",\"P1\":\"4\\u0030\"}],"
        "\"units\":{\"P2\":\"PSI\",\"P1\":\"kPa\"},\"version\":1,\"decimal_separator\":\",\","
        "\"meter\":{\"k\":{\"text\":\"1,3\"},\"R\":{\"text\":\"287\"},\"T\":{\"unit\":\"'K\",\"text\":\"293\"},"
        "\"Patm\":{\"text\":\"1\",\"unit\":\"atm\"},\"Gamma\":{\"text\":\"1,2\",\"unit\":\"kgf/m3\"},"
        "\"D2\":{\"text\":\"6\",\"unit\":\"cm\"},\"D1\":{\"text\":\"0,1\",\"unit\":\"m\"},\"fluid\":\"gas\"},"
        "\"format\":\"quorelix-lab-sheet\"}\r\n";
    // Keys are found by name, so their order is free, in a row as well. A number text is not
    // rewritten: 0,1 stays 0,1 because the file declares the comma as its separator. The line end
    // after the closing brace is accepted, as blank space is the one thing that may follow it.
    const LabDocument document = ReadLabDocument(text);
    EXPECT_EQ(document.title, "");
    EXPECT_EQ(document.notes, "");
    EXPECT_EQ(document.meter.separator, ',');
    EXPECT_EQ(document.meter.fluid, 1);
    EXPECT_EQ(document.meter.D1, "0,1");
    // Positions counted from 1: m is the second of km, m, cm, mm, and PSI further down is the
    // eleventh pressure unit.
    EXPECT_EQ(document.meter.unitD1, 2);
    EXPECT_EQ(document.meter.unitD2, 3);
    EXPECT_EQ(document.meter.unitPatm, 1);
    EXPECT_EQ(document.meter.unitT, 3);
    EXPECT_EQ(document.meter.unitP1, 6);
    EXPECT_EQ(document.meter.unitP2, 11);
    EXPECT_EQ(document.meter.nu, "");
    EXPECT_EQ(document.author, "");
    EXPECT_EQ(document.waterT, "");
    EXPECT_EQ(document.referenceC, "");
    EXPECT_EQ(document.uncertainties, LabUncertainties{});
    ASSERT_EQ(document.rows.size(), 2u);
    // The two surrogate escapes join into one character, the escaped slash becomes a plain one,
    // and cells that the row leaves out are empty texts.
    EXPECT_EQ(document.rows[0], (LabRow{"", "", "", "", "", "caf\u00E9 \U0001D11E /"}));
    EXPECT_EQ(document.rows[1], (LabRow{"40", "5", "", "", "", ""}));
}

TEST(LabDocumentFile, SheetTextsMayBeLeftOutOrPartial)
{
    LabDocument document;
    document.meter = InitialLabMeter(',');
    // The water temperature has no unit field of its own. The writer repeats the meter's T unit,
    // here 'F, and the reader refuses a file where the two differ.
    document.meter.unitT = 2;
    document.waterT = "65";
    document.uncertainties.P = "1";
    document.uncertainties.D2 = "0,05";
    std::string text = WriteLabDocument(document);
    EXPECT_NE(text.find("\"water_T\": {\"text\": \"65\", \"unit\": \"'F\"}"), std::string::npos) << text;

    // Without the repeated unit, with only the uncertainties given, without a reference C.
    const auto cut = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    cut("\"water_T\": {\"text\": \"65\", \"unit\": \"'F\"}", "\"water_T\": {\"text\": \"65\"}");
    cut("\"volume_L\": \"\", \"time_s\": \"\", \"Q_m3_s\": \"\", \"D1\": \"\", ", "");
    cut("  \"reference_C\": \"\",\n", "");
    // What was cut reads back as empty, and the missing unit is taken from the meter, so the
    // result equals the document before the cuts.
    EXPECT_EQ(ReadLabDocument(text), document);
}

TEST(LabDocumentFile, SeparatorChangeTranscribesEveryNumberTextOfTheSheet)
{
    LabDocument document = Water(',');
    // Water leaves this entry empty, so it is filled here to have each uncertainty take part in
    // the change.
    document.uncertainties.Q_m3_s = "1,0e-5";
    document.waterT = "1,2,3";  // no number: stays as typed
    ChangeLabSeparator(document, '.');
    EXPECT_EQ(document.meter.separator, '.');
    EXPECT_EQ(document.uncertainties, (LabUncertainties{"1", "0.05", "0.2", "1.0e-5", "0.05", "5e-2"}));
    EXPECT_EQ(document.waterT, "1,2,3");
    EXPECT_EQ(document.referenceC, "0.98");
    EXPECT_EQ(document.meter.nu, "1.0e-6");
    EXPECT_EQ(document.rows[0].volume_L, "46.5");
    // The author holds a comma as well, but it is no number text and must not be touched.
    EXPECT_EQ(document.author, Water(',').author);
    ChangeLabSeparator(document, ',');
    // These two texts were set by hand above, so they are put back before the comparison with a
    // fresh document. All the rest must have returned by itself, including the cell 7,2.1: had the
    // first change made it 7.2.1, the second could not have restored it.
    document.waterT = Water(',').waterT;
    document.uncertainties.Q_m3_s.clear();
    EXPECT_EQ(document, Water(','));
}

// The file a test case starts from, and the same with one piece replaced.
const std::string& Good()
{
    static const std::string text = [] {
        LabDocument document;
        document.meter = InitialLabMeter('.');
        document.rows = {{"400", "50", "100", "12.9", "", "full valve"}, {"500", "60", "120", "12.1", "", ""}};
        return WriteLabDocument(document);
    }();
    return text;
}

// Returns a changed copy of the good file. The piece to replace has to occur exactly once, so that
// a case damages the spot it means to. The unit mm, for example, stands at both D1 and D2, and the
// cases that change the one at D1 therefore quote its text 26 along with it.
std::string Edited(const std::string& from, const std::string& to)
{
    const size_t at = Good().find(from);
    // The first test must come first: with nothing found, at + 1 would wrap to 0. Throwing ends
    // the test, so a case whose piece no longer fits the layout cannot run on an unintended text.
    if (at == std::string::npos || Good().find(from, at + 1) != std::string::npos)
        throw std::logic_error("'" + from + "' is not once in the file");
    return Good().substr(0, at) + to + Good().substr(at + from.size());
}

TEST(LabDocumentFile, UnreadableFilesSayWhy)
{
    struct Case {
        const char* name;
        // The struct owns its strings because many of them are temporaries returned by Edited or
        // joined from parts.
        std::string text;
        std::string message;
    };
    // This order is also the numbering of the units, from atm as 1 to PSI as 11. Nt/m2 stands here
    // without a blank, and a file that writes the blank is refused.
    const std::string kPressureUnits = "atm, bar, kgf/m2, Nt/m2, Pa, kPa, MPa, mmHg, mmH2O, mH2O, PSI";
    // Columns count characters, not bytes: the x in ColumnsCountCharacters is at column 8, though
    // it is the eleventh byte. The 64 levels count from the outermost value. In DeepArraysInARow
    // the object is level 1 and the rows array level 2, at column 11, so level 65 falls on column
    // 74. The version is judged before the keys: NewerVersion also holds an unknown key, yet the
    // message speaks of the version. A version too long for an integer type is still quoted digit
    // by digit.
    const Case cases[] = {
        // Damaged JSON, with the place.
        {"Empty", "", "line 1, column 1: the text ends where a value was expected"},
        {"MissingComma", Edited("  \"version\": 1,\n", "  \"version\": 1\n"),
         "line 4, column 3: a ',' or '}' was expected"},
        {"TrailingComma", "{\"a\": [1, 2,]}", "line 1, column 13: a value was expected"},
        {"ColumnsCountCharacters", "{\"\u00E9\u4E2D\": x}", "line 1, column 8: a value was expected"},
        {"CutShort", Good().substr(0, Good().size() - 3),
         "line 27, column 4: the text ends where a ',' or '}' was "
         "expected"},
        {"UnclosedString", "{\"a\": \"b",
         "line 1, column 9: the text ends where a '\"' closing the string was "
         "expected"},
        {"RawControlCharacter", "{\"a\": \"\t\"}",
         "line 1, column 8: a control character in a string must be written as an escape"},
        {"NotUtf8", "{\"a\": \"\xFF\"}", "line 1, column 8: the text is not valid UTF-8"},
        {"UnknownEscape", "{\"a\": \"\\x41\"}", "line 1, column 8: unknown escape '\\x'"},
        // A message that quotes the file stays one line: a backslash before a
        // line end, a key holding an escaped line end or a control character.
        {"EscapedLineEndQuotedOnOneLine", "{\"a\": \"Run \\\n\"}", "line 1, column 12: unknown escape '\\\\n'"},
        {"KeyWithLineEndQuotedOnOneLine", "{\"a\\nb\": 1, \"a\\nb\": 2}",
         "line 1, column 13: the key 'a\\nb' appears twice in one object"},
        {"KeyWithControlCharacterQuotedOnOneLine", "{\"x\\u0001\": 1, \"x\\u0001\": 2}",
         "line 1, column 16: the key 'x\\x01' appears twice in one object"},
        {"HighSurrogateAlone", "{\"a\": \"\\ud834x\"}",
         "line 1, column 14: the escape '\\ud834' is not followed by the second half of its surrogate pair"},
        {"LowSurrogateOutsideTheByteRange", "{\"a\": \"\\udd1e\"}",
         "line 1, column 8: the escape '\\udd1e' is the second half of a surrogate pair without the first"},
        {"LeadingZero", "{\"a\": 01}", "line 1, column 7: a number may not start with 0"},
        {"KeyTwice", "{\"a\": 1, \"a\": 2}", "line 1, column 10: the key 'a' appears twice in one object"},
        {"TextAfterTheDocument", Good() + "{}",
         "line 29, column 1: the document ends before this: nothing may "
         "follow it"},
        {"DeepNesting", std::string(100000, '['), "line 1, column 65: the values nest deeper than 64 levels"},
        {"DeepNestingInARow", Edited("\"rows\": [", "\"rows\": [" + std::string(100000, '{')),
         "line 24, column 13: a key in double quotes was expected"},
        {"DeepArraysInARow", Edited("\"rows\": [", "\"rows\": [" + std::string(100000, '[')),
         "line 24, column 74: the values nest deeper than 64 levels"},
        // Not ours.
        {"EmptyObject", "{}", "it is not a Quorelix lab sheet"},
        {"Array", "[1, 2]", "it is not a Quorelix lab sheet"},
        {"OtherFormat", Edited("quorelix-lab-sheet", "quorelix-sheet"), "it is not a Quorelix lab sheet"},
        {"FormatNotAString", Edited("\"quorelix-lab-sheet\"", "7"), "it is not a Quorelix lab sheet"},
        // The version.
        {"NewerVersion", Edited("\"version\": 1,", "\"version\": 2, \"colour\": \"red\","),
         "it was written by a newer Quorelix (format version 2; this one reads up to 1)"},
        {"FarNewerVersion", Edited("\"version\": 1", "\"version\": 123456789012345678901234567890"),
         "it was written by a newer Quorelix (format version 123456789012345678901234567890; this one reads up to 1)"},
        {"NoVersion", Edited("  \"version\": 1,\n", ""), "it has no format version"},
        {"VersionZero", Edited("\"version\": 1", "\"version\": 0"),
         "its format version must be a whole number from 1, not 0"},
        {"VersionFraction", Edited("\"version\": 1", "\"version\": 1.0"),
         "its format version must be a whole number from 1, not 1.0"},
        {"VersionNegative", Edited("\"version\": 1", "\"version\": -1"),
         "its format version must be a whole number from 1, not -1"},
        {"VersionString", Edited("\"version\": 1", "\"version\": \"1\""),
         "its format version must be a whole number from 1, not a string"},
        // Units, fluid, separator.
        {"UnknownPressureUnit", Edited("\"P1\": \"mmH2O\"", "\"P1\": \"cmHg\""),
         "unknown unit 'cmHg' for P1; known: " + kPressureUnits},
        {"UnitWithTheTablesBlank", Edited("\"P2\": \"mmH2O\"", "\"P2\": \"Nt/m2 \""),
         "unknown unit 'Nt/m2 ' for P2; known: " + kPressureUnits},
        {"UnknownLengthUnit", Edited("\"text\": \"26\", \"unit\": \"mm\"", "\"text\": \"26\", \"unit\": \"in\""),
         "unknown unit 'in' for D1; known: km, m, cm, mm"},
        {"UnitByIndex", Edited("\"20\", \"unit\": \"'C\"", "\"20\", \"unit\": 1"),
         "'meter.T.unit' must be a string, not a number"},
        {"UnknownViscosityUnit", Edited("\"unit\": \"m2/s\"", "\"unit\": \"cSt\""),
         "unknown unit 'cSt' for nu; known: m2/s"},
        {"UnknownFluid", Edited("\"liquid\"", "\"oil\""), "unknown fluid 'oil'; known: liquid, gas"},
        {"FluidByIndex", Edited("\"liquid\"", "0"), "'meter.fluid' must be a string, not a number"},
        {"SeparatorSemicolon", Edited("\"decimal_separator\": \".\"", "\"decimal_separator\": \";\""),
         "the decimal separator must be '.' or ',', not ';'"},
        {"SeparatorEmpty", Edited("\"decimal_separator\": \".\"", "\"decimal_separator\": \"\""),
         "the decimal separator must be '.' or ',', not ''"},
        // Types.
        {"TitleNumber", Edited("\"title\": \"\"", "\"title\": 5"), "'title' must be a string, not a number"},
        {"RowsObject", Edited("  ]\n}\n", "  ]}\n}\n").replace(Good().find("\"rows\": ["), 9, "\"rows\": {\"x\": ["),
         "'rows' must be an array, not an object"},
        {"RowArray", Edited("{\"P1\": \"500\"", "[\"P1\", \"500\"], {\"P1\": \"500\""),
         "row 2 must be an object, not an array"},
        {"CellNumber", Edited("\"P1\": \"500\"", "\"P1\": 500"), "'P1' of row 2 must be a string, not a number"},
        {"TextNull", Edited("\"text\": \"26\"", "\"text\": null"), "'meter.D1.text' must be a string, not null"},
        {"UnitsTrue", Edited("{\"P1\": \"mmH2O\", \"P2\": \"mmH2O\"}", "true"), "'units' must be an object, not true"},
        // Keys.
        {"UnknownTopKey", Edited("\"notes\": \"\",", "\"notes\": \"\", \"colour\": \"red\","), "unknown key 'colour'"},
        {"UnknownMeterKey", Edited("\"fluid\": \"liquid\",", "\"fluid\": \"liquid\", \"C\": {\"text\": \"1\"},"),
         "unknown key 'C' in 'meter'"},
        {"UnitForR", Edited("\"R\": {\"text\": \"287\"}", "\"R\": {\"text\": \"287\", \"unit\": \"J/kgK\"}"),
         "unknown key 'unit' in 'meter.R'"},
        {"UnknownRowKey", Edited("{\"P1\": \"500\"", "{\"P3\": \"1\", \"P1\": \"500\""), "unknown key 'P3' in row 2"},
        {"NoMeterEntry", Edited("    \"D2\": {\"text\": \"16\", \"unit\": \"mm\"},\n", ""), "'meter.D2' is missing"},
        {"NoEntryUnit", Edited("\"text\": \"26\", \"unit\": \"mm\"", "\"text\": \"26\""), "'meter.D1.unit' is missing"},
        {"NoUnits", Edited("  \"units\": {\"P1\": \"mmH2O\", \"P2\": \"mmH2O\"},\n", ""), "'units' is missing"},
        {"NoP2Unit", Edited(", \"P2\": \"mmH2O\"}", "}"), "'units.P2' is missing"},
        {"NoSeparator", Edited("  \"decimal_separator\": \".\",\n", ""), "'decimal_separator' is missing"},
        // The sheet's own texts.
        {"WaterTInAnotherUnit", Edited("\"unit\": \"'C\"},\n  \"reference", "\"unit\": \"'F\"},\n  \"reference"),
         "'water_T' must be in the meter's T unit ('C), not 'F"},
        {"WaterTAsText", Edited("{\"text\": \"\", \"unit\": \"'C\"}", "\"20\""),
         "'water_T' must be an object, not a string"},
        {"WaterTWithoutText", Edited("{\"text\": \"\", \"unit\": \"'C\"}", "{\"unit\": \"'C\"}"),
         "'water_T.text' is missing"},
        {"ReferenceNumber", Edited("\"reference_C\": \"\"", "\"reference_C\": 0.98"),
         "'reference_C' must be a string, not a number"},
        {"UncertaintyNumber", Edited("\"time_s\": \"\", \"Q_m3_s\"", "\"time_s\": 0.2, \"Q_m3_s\""),
         "'uncertainties.time_s' must be a string, not a number"},
        {"UnknownUncertainty", Edited("{\"P\": \"\",", "{\"P\": \"\", \"T\": \"1\","),
         "unknown key 'T' in 'uncertainties'"},
        {"AuthorList", Edited("\"author\": \"\"", "\"author\": [\"A\", \"B\"]"),
         "'author' must be a string, not an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadLabDocument(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const LabDocumentError& error) {
            // The whole message is compared. Damaged JSON is reported with line and column, while
            // an error in the content names the key or the row, counted from 1.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(LabDocumentFile, LargeSheetRoundTrip)
{
    // Sixty thousand rows: a reader or writer that is quadratic in the rows
    // takes minutes here instead of a fraction of a second.
    LabDocument document = Water('.');
    document.rows.clear();
    for (int i = 0; i < 60000; ++i) {
        const std::string n = std::to_string(i);
        // The numbers differ from row to row, so a row lost, repeated or moved makes the documents
        // unequal. Every seventh row has a note, which mixes empty and filled cells.
        document.rows.push_back({n, "7" + n, "46.5", "5", "", i % 7 == 0 ? "note " + n : ""});
    }
    EXPECT_EQ(ReadLabDocument(WriteLabDocument(document)), document);

    // An object of very many keys, each checked against every other.
    std::string manyKeys = "{\"format\": \"quorelix-lab-sheet\", \"version\": 1";
    // The keys all differ, so the check for a repeated key has to get through the whole object
    // without a hit. What is reported is then the first unknown key, ahead of the missing meter
    // and units.
    for (int i = 0; i < 100000; ++i) manyKeys += ", \"k" + std::to_string(i) + "\": 0";
    manyKeys += "}";
    try {
        ReadLabDocument(manyKeys);
        ADD_FAILURE() << "read without an error";
    } catch (const LabDocumentError& error) {
        EXPECT_EQ(std::string(error.what()), "unknown key 'k0'");
    }
}

TEST(LabDocumentFile, RecognisesItsTextBeforeReadingIt)
{
    // What decides is the first character after an optional byte order mark and blank space: it
    // must be an opening brace. The rest is not judged, so a lone brace counts, while a CSV header
    // whose quoted name begins with a brace does not, as its first character is the quote.
    const std::pair<const char*, bool> cases[] = {
        {"{", true},
        {" \r\n\t{\"format\"", true},
        {"\xEF\xBB\xBF{}", true},
        {"\xEF\xBB\xBF\n  {}", true},
        {"", false},
        {"   ", false},
        {"P1,P2,Q_m3_s\n", false},
        {"\xEF\xBB\xBFP1,P2", false},
        {"\"{\",P2", false},
        {"[{}]", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        EXPECT_EQ(IsLabDocumentText(text), expected);
    }
}

TEST(LabDocumentFile, WriterRefusesADocumentItCouldNotReadBack)
{
    // Applies one change to the meter of a good document and returns the result, so each refusal
    // below has a single cause. The parameter is auto because every lambda has a type of its own.
    const auto with = [](auto change) {
        LabDocument document = Water('.');
        change(document.meter);
        return document;
    };
    // Units count from 1, so 0 names none. The 5 refused for T below is a valid number for P1,
    // which means that each unit is checked against its own list. Fluid has only 0 and 1, and the
    // separator ';' is one that the reader refuses too.
    EXPECT_THROW(WriteLabDocument(with([](LabMeter& m) { m.unitP1 = 0; })), std::invalid_argument);
    EXPECT_THROW(WriteLabDocument(with([](LabMeter& m) { m.unitT = 5; })), std::invalid_argument);
    EXPECT_THROW(WriteLabDocument(with([](LabMeter& m) { m.fluid = 2; })), std::invalid_argument);
    EXPECT_THROW(WriteLabDocument(with([](LabMeter& m) { m.separator = ';'; })), std::invalid_argument);
}

}  // namespace
}  // namespace quorelix

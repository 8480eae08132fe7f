// The manual page of quorelix-cli. The unit lists come from the window's own
// tables, so the page cannot drift from what the selectors offer.
#include "cli/usage.h"

#include "cli/fields.h"
#include "cli/output/result_columns.h"
#include "core/numeric/extended.h"
#include "core/units/unit_tables.h"

#ifndef QUORELIX_VERSION
#error "QUORELIX_VERSION must be defined by the build"
#endif

namespace quorelix::cli {
namespace {

// Builds the manual page and the version text as strings and leaves the printing to the caller.
// HelpText joins three fixed literals, kSynopsis, kRest and kTail, and fills the two gaps between
// them: the unit options go into the first, the result column names into the second. Those
// generated passages pass through AppendWrapped, while the literals are broken into lines by hand.
// The limits quoted for the meter checks (0.3 - 0.75, 50 - 1200 mm, 2e5 - 2e6) are typed here too,
// so a change to the constants in core/checks/check_decisions.h does not reach the page.
constexpr const char* kSynopsis = R"~(NAME
    quorelix-cli - venturi flow meter calculations without a window

SYNOPSIS
    quorelix-cli [--fluid liquid|gas] [--FIELD TEXT]... [--FIELD-unit UNIT]...
                 [--decimal-separator .|,] [--nu NU] [--format text|json]
    quorelix-cli --solve P1|P2|D2|C --target Q=VALUE|W=VALUE [--fluid ...]
                 [--FIELD TEXT]... [--FIELD-unit UNIT]... [--format text|json]
    quorelix-cli --csv FILE|- [--decimal-separator .|,] [--delimiter ,|;]
                 [--format text|json] [--jobs N] [--window-way]
    quorelix-cli --lab FILE|- [--fluid liquid|gas] [--FIELD TEXT]...
                 [--FIELD-unit UNIT]... [--decimal-separator .|,] [--nu NU]
                 [--u-P U] [--u-volume U] [--u-time U] [--u-Q U] [--u-D1 U]
                 [--u-D2 U] [--water-T T] [--reference-C C] [--delimiter ,|;]
    quorelix-cli --help | --version

DESCRIPTION
    Does what a user does in the Quorelix window, starting from the entries
    and units the window opens with:
      1. for --fluid gas, picks "Gas": the gas density estimate runs and writes
         Gamma, as in the window (a Gamma unit given is picked before: its
         selector can be picked only while the fluid is a liquid);
      2. picks the other units given, each setting the field's unit without
         re-expressing its text, as if chosen before the number was typed; in
         gas mode a new T or Patm unit runs the density estimate again, as the
         window's selector does;
      3. types each entry given, in the window's tab order (P2, P1, D1, D2,
         Gamma, C, k, T, Patm, R), each as one text change; in gas mode a
         change of T, Patm or R runs the density estimate again;
      4. presses Calculate.
    The results panel is printed line by line, UTF-8, to standard output,
    exactly as the window shows it. Every message box the window would show,
    from any step, goes to standard error as one line, in order: its text led
    by what it is about, the option whose text it quotes or the result being
    computed ("C: '0.9' is not a valid floating point value.", "V1: Floating
    point division by zero."); the math library's boxes ("sqrt: DOMAIN
    error") as they are. When a text is a number only with the other decimal
    separator, the line ends "(the decimal separator here is ',')".
    Then the meter checks go to standard error, one "check: " line each: the
    readings outside the range where the meter's equations hold (throat not
    smaller than inlet, throat pressure above inlet pressure, beta = D2/D1
    outside 0.3 - 0.75 and D1 outside 50 - 1200 mm as ISO 5167-4 gives them
    for classical venturi tubes; for a gas the absolute pressure ratio p2/p1
    below 0.75 and at or below the critical ratio, where the throat chokes;
    with --nu the inlet Reynolds number outside 2e5 - 2e6), and for a gas the
    throat Mach number. They never change the exit status.
    For a gas, one "note: " line follows them: the mass flow through the
    meter at the flowing densities, m_dot = Q x ro2 (kg/s), and the inlet
    velocity at the inlet density, V1 = m_dot / (ro1 x A1) (m/s), from the
    same stored quantities as the report, with the decimals of its W and V1
    lines. Two mass flows appear because the report's W = Q x Gamma takes
    Gamma, the density at local (atmospheric) conditions; the report's lines
    stay as they are. A liquid has no such line.

OPTIONS
    --P1 TEXT, --P2 TEXT, --D1 TEXT, --D2 TEXT, --Gamma TEXT, --C TEXT,
    --Patm TEXT, --T TEXT, --R TEXT, --k TEXT
        The text typed into that entry field, exactly as a user would type it:
        a text that is not a number gives the window's error. "--P2=-5" and
        "--P2 -5" are the same. --Gamma cannot be given with --fluid gas: the
        Gamma field then holds the density estimate and cannot be typed into.
)~";

// Continues the OPTIONS section after the unit options, so it opens with an option at four spaces
// and has no heading of its own. It stops in the middle of a sentence of SHEETS, "the input
// columns as read, then", and HelpText completes that with the column names. Text added at the end
// here would come between the sentence and its list.
constexpr const char* kRest = R"~(    --fluid liquid|gas
        The fluid selector (default: liquid).
    --decimal-separator .|,
        Read and write entry texts as under a locale with this decimal
        separator. One reading's options follow the user's locale by default,
        as the window does (LC_ALL=de_DE.UTF-8 reads "0,85"); a sheet is a data
        file and does not (see SHEETS). The results always print with a point.
    --format text|json
        text (default): the panel, or CSV for a sheet. json: one reading as one
        JSON object, a sheet as JSON Lines, one object per row (see JSON).
    --solve P1|P2|D2|C
        Find the entry that makes the flow equal --target (see SOLVING); the
        other entries are given as for one reading.
    --target Q=VALUE|W=VALUE
        The flow --solve aims at: Q in m3/s or W in kg/s, a number above 0
        with the reading's decimal separator.
    --csv FILE
        Run a sheet of readings (see SHEETS); "-" reads standard input.
    --delimiter ,|;
        The field delimiter of a sheet or a CSV lab sheet (default: found
        from the header row).
    --lab FILE
        Compute a lab sheet of measured readings (see LAB SHEETS): a lab sheet
        file for its own meter, a CSV sheet for the meter and fluid the other
        options give; "-" reads standard input. --P1, --P2 and --C cannot be
        given: each row has its pressures, and C is what the sheet finds.
    --nu NU
        The fluid's kinematic viscosity in m2/s, for the Reynolds numbers (one
        reading or a lab sheet).
    --u-P U, --u-volume U, --u-time U, --u-Q U, --u-D1 U, --u-D2 U
        A lab sheet's standard uncertainties: of each P1 and P2 reading (in
        its own unit), of the collected volume (L) and its time (s), of a flow
        given as Q (m3/s), and of D1 and D2 (in their units). Left out: exact.
    --water-T T
        A lab sheet's water temperature, in the --T-unit's unit, 0 to 100 'C:
        its kinematic viscosity gives the Reynolds numbers when --nu is not
        given.
    --reference-C C
        A reference discharge coefficient: each row's C and the mean are
        compared with it in percent.
    --jobs N
        Compute a sheet's rows on N threads (default: one per core this
        process may use). The output is the same for every N, in the sheet's
        order.
    --window-way
        Run every row of a sheet the window's way, every density estimate and
        report line included, rather than the direct way, which skips the
        work no output shows. The output is the same; this is the reference
        for checking that.
    --help
        Print this page.
    --version
        Print the program's version and the arithmetic it computes in
        ("x87 extended" or "software extended").

SHEETS
    The input is CSV with a header row. Its columns are named after the
    options without the dashes: fluid, P1 ... k, P1-unit ... R-unit,
    decimal-separator; any of them, in any order (the result, checks and error
    columns of a sheet this program wrote are computed afresh, so its output
    reads back as itself). Whatever the locale, numbers have a point and
    fields are separated by commas, unless the header row is separated by
    semicolons, as spreadsheets set to a comma locale export it: then numbers
    have a comma ("fluid;P1;C" / "gas;400;0,95"). --delimiter and
    --decimal-separator override that; a row's decimal-separator cell
    overrides it for the row. Each row is one reading from the window's
    initial state; an empty cell leaves its field or selector as
    the window opens (so an empty entry text cannot be typed from a sheet).
    Quoted fields with commas, quotes ("") and line ends, LF and CRLF line
    ends and a UTF-8 byte-order mark are read; empty lines are skipped. The
    input is streamed: memory does not grow with the number of rows.
    The output is CSV on standard output, with the input's delimiter: the
    input columns as read, then
)~";

// Begins in the middle of the SHEETS sentence, straight after the column names. The ~ in the raw
// string's delimiter is needed: the text holds a parenthesis followed by a quote, as in "P1
// (mmHg)", which would end a literal opened with a bare R"(. Escapes are not processed either, so
// the \n in the printf examples reaches the reader as a backslash and an n, ready to be typed in a
// shell.
constexpr const char* kTail = R"~(    in the units their names give, each printed as the report prints it
    (empty where the fluid kind has no such result or an error stopped the
    row), then m_dot_kg_s and V1_at_inlet_density_m_s, the numbers of the
    "note: " line of one reading (for a gas, at its flowing densities: the
    report's W_kg_s takes the density at local conditions; empty for a
    liquid and where not computed), then "error": the first box text of the
    row, or what is wrong with the row (an unknown unit, Gamma given for a
    gas), else empty. A bad row never stops the others; its boxes also go to
    standard error as "line N: TEXT". A "checks" column before "error" holds
    the failed meter checks of the row, "; "-joined, or is empty.

JSON
    --format json prints one reading as one JSON object on one line: "fluid",
    "decimal_separator", "entries" (the texts given), "units" (every
    selector's unit), "results" (the report's numbers under the sheet's column
    names, with its digits; null for +NAN or +INF; absent when not computed;
    for a gas also m_dot_kg_s and V1_at_inlet_density_m_s, absent for a
    liquid), "boxes" (as on standard error), "checks" (each with "check",
    "passed", "brief", "message"), "note" (only with m_dot_kg_s: the text of
    the "note: " line, which says why two mass flows appear), "error" (the
    first box, or what is wrong with a row; null if none) and "status" (the
    reading's exit status). With --csv:
    one such object per row, with its "line". --solve adds "solved" with
    "entry" and "text".

SOLVING
    --solve NAME --target Q=VALUE finds the entry NAME (P1, P2, D2 or C) that
    makes the reading's Q (or W) equal VALUE, by Brent's method over
    Calculate itself, within the entry's physical range: P1 above P2, P2
    below P1 and not below absolute zero (-Patm), D2 between 0 and D1, C
    above 0 and at most 1; for a gas, p2/p1 not below the critical ratio
    (2/(k+1))^(k/(k-1)), where the throat chokes. It prints "Solved: NAME =
    TEXT UNIT", the text as the window writes numbers, then the report of the
    reading with that text typed. When no value in the range gives the target
    it says which limit stands in the way, and the exit status is 1.

LAB SHEETS
    A lab sheet holds measured readings of one meter. It is either a lab
    sheet file (.qlab, as the window saves it: JSON holding the meter, the
    fluid, every unit, nu, the decimal separator and the rows) or CSV. A lab
    sheet file is computed for its own meter: an option that gives the
    meter, the fluid, a unit, --nu or --decimal-separator must agree with the
    file (the same text or number, the same unit) or the sheet is refused.
    CSV is UTF-8 with a header row: fields separated by commas and numbers
    with a point, or, as spreadsheets write it where the comma is the
    decimal mark, by semicolons with numbers with a comma (found from the
    header row; --delimiter names it); the meter and fluid are the other
    options'. Its columns: P1 and P2 (in the units of
    --P1-unit and --P2-unit, or in the unit the header gives: "P1 (mmHg)"),
    then volume_L and time_s (a collected volume in litres and its time in
    seconds) or Q_m3_s (the measured flow), and an optional note; also named
    as the window's Export CSV names them: "volume (L)", "time (s)",
    "Q (m3/s)". A header's pressure unit and a --P1-unit or --P2-unit option
    that differs are refused. Each row is computed by Calculate with C = 1,
    giving the theoretical flow, and C = measured / theoretical flow. The
    output is CSV on standard output: the input columns (for a lab sheet
    file, every typed column with its unit), then dh_m (H1 - H2), sqrt_dh,
    Q_theory_m3_s, Q_measured_m3_s, C, u_C (the standard uncertainty of C,
    empty without uncertainties), deviation_pct (only with a reference C:
    (C - reference) / reference in percent), V2_m_s, for a gas
    m_dot_theory_kg_s and V1_theory_at_inlet_density_m_s (the mass flow
    Q_theory x ro2 and the inlet velocity at the inlet density, C = 1),
    Re_inlet and Re_throat (empty without nu or a water temperature), checks
    and error (a bad cell, with the window's message, or a box of the row's
    Calculate); such a row is left out of the summary and never stops the
    others. The summary goes
    to standard error, one item a line: "rows used N", "mean C X", "sd C X",
    "C 95% CI LOW HIGH", "C through origin X", "power law n X K X R2 X" (Q =
    K dh^n), "u(mean C) X" and "U(mean C) k=2 X", each value "undefined"
    where the rows do not give one; then, when known, "water rho X kg/m3",
    "water mu X Pa s", "water nu X m2/s" and "mean C deviation X %".
    u(C) combines the inputs' uncertainties as uncorrelated, each times the
    sensitivity of C to it (first order, as the GUM does); u(mean C) is the
    square root of s^2/n (the readings' spread over the n rows used) plus the
    diameters' part, which is the same in every row and does not average
    out. With no uncertainty given it is s/sqrt(n). A file's uncertainties,
    water temperature and reference C may be repeated by the options, never
    changed.

EXIT STATUS
    0   Calculate ran to its end without a math report (for a sheet: in every
        row); a lab sheet gives 0 when no row and no meter entry has an error.
    1   An error stopped Calculate (for a sheet: in at least one row, or a row
        was bad), or --solve found no value; what was printed so far stays.
    2   A usage mistake (an unknown option or unit, a missing value, an option
        that contradicts a lab sheet file), a sheet that is a folder or cannot
        be read, or a malformed sheet; the message names it and what is valid.
    3   A math report such as "sqrt: DOMAIN error" was shown and Calculate
        went on: some results are +NAN or +INF.
    A sheet exits with its worst row's status, from better to worse 0, 3, 1,
    then 2.

EXAMPLES
    A liquid (water; the inlet diameter in cm, the rest as the window opens):
        quorelix-cli --D1-unit cm --D1 5.2 --P1 612 --P2 48.5 --C 0.93

    A gas (air at 15 'C, the atmospheric pressure in atm):
        quorelix-cli --fluid gas --T 15 --Patm-unit atm --Patm 0.98 --P1 400

    A sheet from standard input:
        printf 'fluid,P1\nliquid,400\ngas,400\n' | quorelix-cli --csv -

    A spreadsheet's export in a comma locale, as JSON Lines:
        printf 'P1;C\n400;0,95\n' | quorelix-cli --csv - --format json

    One reading as JSON:
        quorelix-cli --format json --P1 400 --P2 50

    The P1 that gives 0.5 l/s, then the report of that reading:
        quorelix-cli --solve P1 --target Q=0.0005

    A lab sheet of water through a 100 mm / 60 mm meter:
        quorelix-cli --lab readings.csv --D1 100 --D2 60 --nu 1e-6

    The same readings saved by the window with their meter:
        quorelix-cli --lab readings.qlab
)~";

// Appends `text` to `page` as lines of at most 79 bytes, indent included, filling each line with
// as many words as fit before starting the next. It breaks only at spaces, so a longer word stays
// whole and overruns the width. A newline inside `text` would be copied as an ordinary character
// and not restart the count. The last line gets its newline too, so the caller can append the next
// piece directly. An empty `text` still adds one blank line, since the indent alone is trimmed to
// nothing.
void AppendWrapped(std::string& page, const std::string& text, const char* indent)
{
    // The indent is part of the line from the start and so counts towards the width: eight spaces
    // leave 71 columns for words, four leave 75.
    std::string line = indent;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        // The last word has no space after it; ending it at the text's size lets the same code
        // take it.
        if (end == std::string::npos) end = text.size();
        // The word keeps the space that follows it, because nothing else puts spaces between
        // words. In "bar atm" the first word is "bar ", four characters, and the last is "atm",
        // three.
        const std::string word = text.substr(start, end - start + (end < text.size() ? 1 : 0));
        // The word's own trailing space is counted: with 70 characters in the line, a word of 9
        // with its space makes 79 and stays, one of 10 makes 80 and moves down. Lines before the
        // last therefore show at most 78 characters, and only the final word, which has no space,
        // can reach 79. The second condition asks that the line hold more than its indent. Without
        // it, a word too long for any line would first push out an empty line.
        if (line.size() + word.size() > 79 && line.size() > std::string(indent).size()) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            (page += line) += '\n';
            // The finished line has gone to the page without its trailing spaces. The word that
            // did not fit is not in it yet and becomes the first one after this fresh indent.
            line = indent;
        }
        line += word;
        // Steps over the space already taken with the word. After the last word this gives the
        // size plus one, which also ends the loop, so the test has to be "less than" and not "not
        // equal".
        start = end + 1;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    (page += line) += '\n';
}

}  // namespace

// Puts the page together afresh on each call and returns it by value. The order of the appends is
// the order of the page, and the pieces fit only this way, since two of the joins fall inside a
// section. Each piece ends with its own newline and none is added between them. A new literal or
// heading must therefore end with one, or the next piece would run on in the same line.
std::string HelpText()
{
    std::string page = kSynopsis;
    // Option names are indented by four spaces and their descriptions by eight, to line up with
    // the options written out in kSynopsis and kRest.
    page += "    --P1-unit, --P2-unit, --Patm-unit UNIT\n";
    // Only the list comes from the table. The remark on "Nt/m2" is fixed text and has to be
    // changed by hand if that spelling is no longer accepted.
    AppendWrapped(page, "Pressure units: " + UnitList(PressureUnits) + " (\"Nt/m2\" also accepted).", "        ");
    page += "    --D1-unit, --D2-unit UNIT\n";
    AppendWrapped(page, "Length units: " + UnitList(LengthUnits) + ".", "        ");
    page += "    --Gamma-unit UNIT\n";
    AppendWrapped(page, "Specific-weight units: " + UnitList(WeightUnits) + ".", "        ");
    page += "    --T-unit UNIT\n";
    // The page shows --T-unit "'F" with its double quotes, because a shell takes a bare apostrophe
    // as the start of a quoted string and would wait for its end.
    AppendWrapped(page,
                  "Temperature scales: " + UnitList(TemperatureUnits) + " (quote them in a shell: --T-unit \"'F\").",
                  "        ");
    page += "    --R-unit UNIT\n";
    // "its only unit" is fixed text and holds only as long as GasConstantUnits has a single entry.
    AppendWrapped(page, "Gas constant: " + UnitList(GasConstantUnits) + " (its only unit).", "        ");
    page += "        A unit is spelt as the window lists it.\n";
    page += kRest;
    // The names are first joined into one string, because AppendWrapped must see the whole list to
    // fill its lines.
    std::string columns;
    for (std::string_view column : kResultColumns) {
        // The separator goes in front of every name but the first, so the list ends without a
        // comma. Its space also gives AppendWrapped a place to break between names.
        if (!columns.empty()) columns += ", ";
        columns += column;
    }
    // Four spaces here, not eight: the names continue the body text of SHEETS, which is indented
    // by four in both literals.
    AppendWrapped(page, columns, "    ");
    page += kTail;
    return page;
}

// Gives two lines, the program's name with its version, then the arithmetic the build computes in,
// each ended by a newline. Both values are fixed when the program is compiled, so the text is the
// same on each call.
std::string VersionText()
{
    // The first piece is made a std::string so that each + joins text; two plain literals cannot
    // be added. QUORELIX_VERSION therefore has to expand to something a string can be joined with,
    // such as a quoted literal, and a bare 1.2 would not compile.
    return std::string("quorelix-cli ") + QUORELIX_VERSION + "\narithmetic: " + kArithmeticName + "\n";
}

}  // namespace quorelix::cli

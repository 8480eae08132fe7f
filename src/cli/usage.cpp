// The manual page of quorelix-cli. The unit lists come from the window's own
// tables, so the page cannot drift from what the selectors offer.
#include "cli/usage.h"

#include "cli/fields.h"
#include "cli/result_columns.h"
#include "core/units/unit_tables.h"

#ifndef QUORELIX_VERSION
#error "QUORELIX_VERSION must be defined by the build"
#endif

namespace quorelix::cli {
namespace {

constexpr const char* kSynopsis = R"(NAME
    quorelix-cli - venturi flow meter calculations without a window

SYNOPSIS
    quorelix-cli [--fluid liquid|gas] [--FIELD TEXT]... [--FIELD-unit UNIT]...
                 [--decimal-separator .|,] [--nu NU]
    quorelix-cli --csv FILE|- [--decimal-separator .|,] [--jobs N]
                 [--exact-path]
    quorelix-cli --lab FILE|- [--fluid liquid|gas] [--FIELD TEXT]...
                 [--FIELD-unit UNIT]... [--decimal-separator .|,] [--nu NU]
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
    from any step, goes to standard error as one line of its text, in order.
    Then the meter checks go to standard error, one "check: " line each: the
    readings outside the range where the meter's equations hold (throat not
    smaller than inlet, throat pressure above inlet pressure, beta = D2/D1
    outside 0.3 - 0.75 and D1 outside 50 - 1200 mm as ISO 5167-4 gives them
    for classical venturi tubes; for a gas the absolute pressure ratio p2/p1
    below 0.75 and at or below the critical ratio, where the throat chokes;
    with --nu the inlet Reynolds number outside 2e5 - 2e6), and for a gas the
    throat Mach number. They never change the exit status.

OPTIONS
    --P1 TEXT, --P2 TEXT, --D1 TEXT, --D2 TEXT, --Gamma TEXT, --C TEXT,
    --Patm TEXT, --T TEXT, --R TEXT, --k TEXT
        The text typed into that entry field, exactly as a user would type it:
        a text that is not a number gives the window's error. "--P2=-5" and
        "--P2 -5" are the same. --Gamma cannot be given with --fluid gas: the
        Gamma field then holds the density estimate and cannot be typed into.
)";

constexpr const char* kRest = R"(    --fluid liquid|gas
        The fluid selector (default: liquid).
    --decimal-separator .|,
        Read and write entry texts as under a locale with this decimal
        separator (default: the user's locale, as in the window). The results
        always print with a point.
    --csv FILE
        Run a sheet of readings (see SHEETS); "-" reads standard input.
    --lab FILE
        Compute a lab sheet of measured readings (see LAB SHEETS) for the meter
        and fluid the other options give; "-" reads standard input. --P1, --P2
        and --C cannot be given: each row has its pressures, and C is what the
        sheet finds.
    --nu NU
        The fluid's kinematic viscosity in m2/s, for the Reynolds numbers (one
        reading or a lab sheet).
    --jobs N
        Compute a sheet's rows on N threads (default: one per core this
        process may use). The output is the same for every N, in the sheet's
        order.
    --exact-path
        Run every row of a sheet the way the window runs it, every density
        estimate and report line included, rather than the faster way that
        skips the work no output shows. The output is the same; this is the
        reference for checking that.
    --help
        Print this page.
    --version
        Print the program's version.

SHEETS
    The input is CSV with a header row. Its columns are named after the
    options without the dashes: fluid, P1 ... k, P1-unit ... R-unit,
    decimal-separator; any of them, in any order. Each row is one reading from
    the window's initial state; an empty cell leaves its field or selector as
    the window opens (so an empty entry text cannot be typed from a sheet).
    Quoted fields with commas, quotes ("") and line ends, LF and CRLF line
    ends and a UTF-8 byte-order mark are read; empty lines are skipped. The
    input is streamed: memory does not grow with the number of rows.
    The output is CSV on standard output: the input columns as read, then
)";

constexpr const char* kTail = R"(    in the units their names give, each printed as the report prints it
    (empty where the fluid kind has no such result or an error stopped the
    row), then "error": the first box text of the row, or what is wrong with
    the row (an unknown unit, Gamma given for a gas), else empty. A bad row
    never stops the others; its boxes also go to standard error as
    "line N: TEXT". A "checks" column before "error" holds the failed meter
    checks of the row, "; "-joined, or is empty.

LAB SHEETS
    A lab sheet holds measured readings of one meter: CSV, UTF-8, a header
    row, numbers with a point. Columns: P1 and P2 (in the units of --P1-unit
    and --P2-unit), then volume_L and time_s (a collected volume in litres
    and its time in seconds) or Q_m3_s (the measured flow), and an optional
    note. Each row is computed by Calculate with C = 1, giving the
    theoretical flow, and C = measured / theoretical flow. The output is CSV
    on standard output: the input columns, then dh_m (H1 - H2), sqrt_dh,
    Q_theory_m3_s, Q_measured_m3_s, C, V2_m_s, Re_inlet and Re_throat (empty
    without --nu), checks and error (a bad cell, with the window's message,
    or a box of the row's Calculate); such a row is left out of the summary
    and never stops the others. The summary goes to standard error, one item
    a line: "rows used N", "mean C X", "sd C X", "C 95% CI LOW HIGH",
    "C through origin X", "power law n X K X R2 X" (Q = K dh^n), each value
    "undefined" where the rows do not give one.

EXIT STATUS
    0   Calculate ran to its end (for a sheet: in every row). A box that does
        not stop Calculate, such as "sqrt: DOMAIN error", still gives 0; a
        lab sheet gives 0 when no row and no meter entry has an error.
    1   An error stopped Calculate (for a sheet: in at least one row, or a row
        was bad); what was printed so far stays.
    2   A usage mistake (an unknown option or unit, a missing value) or a
        malformed sheet; the message names it and what is valid.

EXAMPLES
    A liquid (water; the inlet diameter in cm, the rest as the window opens):
        quorelix-cli --D1-unit cm --D1 5.2 --P1 612 --P2 48.5 --C 0.93

    A gas (air at 15 'C, the atmospheric pressure in atm):
        quorelix-cli --fluid gas --T 15 --Patm-unit atm --Patm 0.98 --P1 400

    A sheet from standard input:
        printf 'fluid,P1\nliquid,400\ngas,400\n' | quorelix-cli --csv -

    A lab sheet of water through a 100 mm / 60 mm meter:
        quorelix-cli --lab readings.csv --D1 100 --D2 60 --nu 1e-6
)";

void AppendWrapped(std::string& page, const std::string& text, const char* indent)
{
    std::string line = indent;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start + (end < text.size() ? 1 : 0));
        if (line.size() + word.size() > 79 && line.size() > std::string(indent).size()) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            (page += line) += '\n';
            line = indent;
        }
        line += word;
        start = end + 1;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    (page += line) += '\n';
}

}  // namespace

std::string HelpText()
{
    std::string page = kSynopsis;
    page += "    --P1-unit, --P2-unit, --Patm-unit UNIT\n";
    AppendWrapped(page, "Pressure units: " + UnitList(PressureUnits) + " (\"Nt/m2\" also accepted).", "        ");
    page += "    --D1-unit, --D2-unit UNIT\n";
    AppendWrapped(page, "Length units: " + UnitList(LengthUnits) + ".", "        ");
    page += "    --Gamma-unit UNIT\n";
    AppendWrapped(page, "Specific-weight units: " + UnitList(WeightUnits) + ".", "        ");
    page += "    --T-unit UNIT\n";
    AppendWrapped(page,
                  "Temperature scales: " + UnitList(TemperatureUnits) + " (quote them in a shell: --T-unit \"'F\").",
                  "        ");
    page += "    --R-unit UNIT\n";
    AppendWrapped(page, "Gas constant: " + UnitList(GasConstantUnits) + " (its only unit).", "        ");
    page += "        A unit is spelt as the window lists it.\n";
    page += kRest;
    std::string columns;
    for (std::string_view column : kResultColumns) {
        if (!columns.empty()) columns += ", ";
        columns += column;
    }
    AppendWrapped(page, columns, "    ");
    page += kTail;
    return page;
}

std::string VersionText()
{
    return std::string("quorelix-cli ") + QUORELIX_VERSION + "\n";
}

}  // namespace quorelix::cli

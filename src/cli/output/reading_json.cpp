// Writing a reading as JSON.
#include "cli/output/reading_json.h"

#include "cli/output/result_columns.h"
#include "core/csv/integer_text.h"
#include "core/flow/flowing_mass.h"
#include "core/json/json_writer.h"

namespace quorelix::cli {
namespace {

// These names are part of the JSON output, so renaming one changes what readers of it see. The
// switch has no default; an id outside it gives an empty name.
const char* CheckName(CheckId id)
{
    switch (id) {
        case CheckId::ThroatNotSmaller:
            return "ThroatNotSmaller";
        case CheckId::PressureReversed:
            return "PressureReversed";
        case CheckId::DiameterRatio:
            return "DiameterRatio";
        case CheckId::InletDiameter:
            return "InletDiameter";
        case CheckId::PressureRatio:
            return "PressureRatio";
        case CheckId::Choked:
            return "Choked";
        case CheckId::ThroatMach:
            return "ThroatMach";
        case CheckId::InletReynolds:
            return "InletReynolds";
    }
    return "";
}

// "key": as the start of a member, with a comma before all but the first.
void Key(std::string& out, bool& first, std::string_view key)
{
    // The caller keeps one flag for each object, set to true at its opening brace; the first Key
    // clears it and later ones write the comma.
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, key);
    out += ':';
}

// A selector's unit as the command line spells it: without trailing blanks.
std::string_view UnitName(const EntryFieldRow& field, int unit)
{
    // Units count from 1, so unit 1 is element 0. A 0 would wrap to a huge index, which is why
    // ReadingJson replaces it by the initial unit first.
    std::string_view name = field.selector->units[static_cast<size_t>(unit - 1)];
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

}  // namespace

// Builds the object member by member in a fixed order. `reading` must be set, while the other
// pointers may be null: their objects or arrays then come out empty, so the keys stay present.
// Only "line", "solved" and "note" are left out when there is nothing to say.
std::string ReadingJson(const ReadingJsonInput& in)
{
    const Reading& reading = *in.reading;
    std::string out = "{";
    bool first = true;
    if (in.line > 0) {
        Key(out, first, "line");
        out += IntegerText(in.line);
    }
    Key(out, first, "fluid");
    AppendJsonString(out, reading.fluid == 0 ? "liquid" : "gas");
    Key(out, first, "decimal_separator");
    // The separator is a single char with no terminator, so it is passed as a view of length one.
    AppendJsonString(out, std::string_view(&reading.separator, 1));

    Key(out, first, "entries");
    out += '{';
    // A flag of its own for the nested object, so that `first` still tells whether the outer
    // object needs a comma. It is set to true again for each later nested object.
    bool inner = true;
    for (const EntryFieldRow& field : kEntryFields) {
        const auto& text = reading.entries[static_cast<size_t>(field.entry)];
        // Entries that were not given are left out rather than written as empty strings.
        if (!text) continue;
        Key(out, inner, field.symbol);
        AppendJsonString(out, *text);
    }
    out += '}';

    Key(out, first, "units");
    out += '{';
    inner = true;
    for (const EntryFieldRow& field : kEntryFields) {
        if (field.selector == nullptr) continue;
        // 0 means that the reading named no unit; the selector's initial unit is then written, so
        // each field with a selector shows the unit in force.
        const int given = reading.units[static_cast<size_t>(field.entry)];
        Key(out, inner, field.symbol);
        AppendJsonString(out, UnitName(field, given != 0 ? given : field.selector->initialUnit));
    }
    out += '}';

    if (!in.solvedEntry.empty()) {
        Key(out, first, "solved");
        out += "{\"entry\":";
        AppendJsonString(out, in.solvedEntry);
        out += ",\"text\":";
        AppendJsonString(out, in.solvedText);
        out += '}';
    }

    Key(out, first, "results");
    out += '{';
    inner = true;
    if (in.panel != nullptr || in.values != nullptr) {
        // Values handed over ready take precedence; the panel is read only when there are none.
        const ResultValueArray values = in.values != nullptr ? *in.values : ResultValues(*in.panel);
        for (size_t i = 0; i < kResultColumns.size(); ++i) {
            if (values[i].empty()) continue;  // not a result of this fluid, or not reached
            Key(out, inner, kResultColumns[i]);
            AppendJsonNumber(out, values[i]);
        }
    }
    // Looking at the first cell is enough, because FlowingCells::Take fills both cells or neither.
    // The same answer decides about the note further down.
    const bool flowing = in.flowing != nullptr && !(*in.flowing)[0].empty();
    if (flowing)
        for (size_t i = 0; i < kFlowingColumns.size(); ++i) {
            // Goes on with the flag of the report's results, so the comma is right whether or not
            // any of them was written.
            Key(out, inner, kFlowingColumns[i]);
            AppendJsonNumber(out, (*in.flowing)[i]);
        }
    out += '}';

    Key(out, first, "boxes");
    out += '[';
    if (in.boxes != nullptr)
        for (size_t i = 0; i < in.boxes->size(); ++i) {
            if (i > 0) out += ',';
            AppendJsonString(out, (*in.boxes)[i]);
        }
    out += ']';

    Key(out, first, "checks");
    out += '[';
    if (in.checks != nullptr)
        for (size_t i = 0; i < in.checks->size(); ++i) {
            const CheckResult& check = (*in.checks)[i];
            if (i > 0) out += ',';
            out += "{\"check\":";
            AppendJsonString(out, CheckName(check.id));
            out += check.passed ? ",\"passed\":true" : ",\"passed\":false";
            out += ",\"brief\":";
            AppendJsonString(out, check.brief);
            out += ",\"message\":";
            AppendJsonString(out, check.message);
            out += '}';
        }
    out += ']';

    // Written only along with the flowing results above, whose printed cells it is made from.
    if (flowing) {
        Key(out, first, "note");
        AppendJsonString(out, FlowingNoteText(*in.flowing));
    }

    Key(out, first, "error");
    // The key is always there: null stands for no error, a string for its text.
    if (in.error.empty())
        out += "null";
    else
        AppendJsonString(out, in.error);
    Key(out, first, "status");
    out += IntegerText(in.status);
    out += '}';
    return out;
}

std::string FlowingNoteText(const FlowingValueArray& flowing)
{
    // Empty cells give an empty note, so a caller need not test for a liquid or a stopped
    // Calculate first.
    if (flowing[0].empty()) return {};
    return FlowingMassNote({std::string(flowing[0]), std::string(flowing[1])});
}

}  // namespace quorelix::cli

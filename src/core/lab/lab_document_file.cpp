// The lab sheet file as JSON: written in a fixed layout, read strictly.
#include "core/lab/lab_document_file.h"

#include <charconv>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>

#include "core/csv/integer_text.h"
#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// Writes a LabDocument as JSON text and reads such text back. Tables pairing keys with member
// pointers serve both directions for meter entries, row cells and uncertainties. WriteLabDocument
// appends the text in a fixed order and throws std::invalid_argument for a separator, fluid or
// unit the format cannot hold. ReadLabDocument parses the whole text, checks format and version,
// and only then fills a new document section by section; its refusals go through Fail, which
// throws LabDocumentError. The meter has to be read before the water temperature, whose unit is
// compared with the meter's.
constexpr std::string_view kFormat = "quorelix-lab-sheet";
constexpr std::string_view kViscosityUnit = "m2/s";
// Indexed by LabMeter::fluid: 0 is liquid, 1 is gas.
constexpr const char* kFluidNames[] = {"liquid", "gas"};

// A meter entry of the file: its key, the LabMeter members and its units.
struct MeterEntry {
    const char* key;
    std::string LabMeter::*text;
    std::int32_t LabMeter::*unit;        // nullptr: the entry has one unit, not stored
    std::span<const char* const> units;  // the unit table its index points into
};

// The order here is the order in the file. ReadMeter has its own list of allowed keys, so an entry
// added here must be added there too, or the reader refuses what the writer wrote.
const MeterEntry kMeterEntries[] = {
    {"D1", &LabMeter::D1, &LabMeter::unitD1, LengthUnits},
    {"D2", &LabMeter::D2, &LabMeter::unitD2, LengthUnits},
    {"Gamma", &LabMeter::Gamma, &LabMeter::unitGamma, WeightUnits},
    {"Patm", &LabMeter::Patm, &LabMeter::unitPatm, PressureUnits},
    {"T", &LabMeter::T, &LabMeter::unitT, TemperatureUnits},
    {"R", &LabMeter::R, nullptr, {}},
    {"k", &LabMeter::k, nullptr, {}},
};

// A row's cells under their keys.
struct RowCell {
    const char* key;
    std::string LabRow::*text;
};

// P1 must stay first: WriteLabDocument recognises the first cell by its member to know where no
// comma goes.
constexpr RowCell kRowCells[] = {
    {"P1", &LabRow::P1},         {"P2", &LabRow::P2},         {"volume_L", &LabRow::volume_L},
    {"time_s", &LabRow::time_s}, {"Q_m3_s", &LabRow::Q_m3_s}, {"note", &LabRow::note}};

// The uncertainties under their keys, in the file's order.
struct UncertaintyKey {
    const char* key;
    std::string LabUncertainties::*text;
};

// P must stay first, for the same reason as P1 in the row cells. The keys are listed again in
// ReadUncertainties, and the two lists have to agree.
constexpr UncertaintyKey kUncertaintyKeys[] = {
    {"P", &LabUncertainties::P},           {"volume_L", &LabUncertainties::volume_L},
    {"time_s", &LabUncertainties::time_s}, {"Q_m3_s", &LabUncertainties::Q_m3_s},
    {"D1", &LabUncertainties::D1},         {"D2", &LabUncertainties::D2}};

// A unit's name as the file holds it: the table's item without trailing blanks.
std::string_view UnitName(std::span<const char* const> units, std::int32_t index)
{
    // Unit indexes count from 1: index 1 is units[0], and the last valid index equals the table's
    // size. Zero, a negative index or one past the end gives an empty name, which callers take as
    // no unit.
    if (index < 1 || static_cast<size_t>(index) > units.size()) return {};
    std::string_view name = units[static_cast<size_t>(index - 1)];
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

std::string KnownUnits(std::span<const char* const> units)
{
    std::string list;
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(units.size()); ++i) {
        if (!list.empty()) list += ", ";
        list += UnitName(units, i);
    }
    return list;
}

// ---- writing

void AppendString(std::string& out, std::string_view text)
{
    AppendJsonString(out, text, InvalidUtf8::Escape);
}

void AppendKey(std::string& out, std::string_view key)
{
    AppendString(out, key);
    out += ": ";
}

// The unit name for writing. An index without a name throws here, since ReadUnit would refuse an
// empty name when the file is opened again; `what` names the entry in the message.
std::string_view CheckedUnitName(std::span<const char* const> units, std::int32_t index, const char* what)
{
    const std::string_view name = UnitName(units, index);
    if (name.empty())
        throw std::invalid_argument(std::string("the lab sheet's ") + what + " unit " + IntegerText(index) +
                                    " names no unit");
    return name;
}

// An empty `unit` leaves the key out altogether, as in "R": {"text": "287"}; ReadMeter refuses a
// "unit" key on such an entry.
void AppendEntry(std::string& out, const char* key, const std::string& text, std::string_view unit)
{
    out += "    ";
    AppendKey(out, key);
    out += "{";
    AppendKey(out, "text");
    AppendString(out, text);
    if (!unit.empty()) {
        out += ", ";
        AppendKey(out, "unit");
        AppendString(out, unit);
    }
    out += "}";
}

// ---- reading

// A message quotes what the file holds: its control characters are shown as
// escapes, so that the message stays one line whatever the file has in it.
[[noreturn]] void Fail(const std::string& message)
{
    std::string line;
    line.reserve(message.size());
    for (const char c : message) {
        // Compared as unsigned: where char is signed, the UTF-8 byte 0xC3 would be -61, fall below
        // 0x20 and be escaped, spoiling every accented letter in a message.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\t') {
            line += "\\t";
        } else if (c == '\r') {
            line += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Two hex digits, high half first: byte 0x1B gives 1 and 11, written as \x1b.
            constexpr char kHex[] = "0123456789abcdef";
            ((line += "\\x") += kHex[byte >> 4]) += kHex[byte & 15];
        } else {
            line += c;
        }
    }
    throw LabDocumentError(line);
}

// Describes a value that was found, so a boolean is named by its own value.
std::string_view KindName(const JsonValue& value)
{
    switch (value.kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Boolean:
            return value.boolean ? "true" : "false";
        case JsonValue::Kind::Number:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    return {};
}

// Describes a kind that was expected. There is no value to show yet, so a boolean reads "true or
// false"; the other kinds share the wording above.
std::string_view KindName(JsonValue::Kind kind)
{
    JsonValue value;
    value.kind = kind;
    return kind == JsonValue::Kind::Boolean ? "true or false" : KindName(value);
}

// `where` names a value in messages: "'meter.D1.text'", "'P1' of row 3".
const JsonValue& Expect(const JsonValue& value, JsonValue::Kind kind, const std::string& where)
{
    // Gives messages such as "'meter.D1.text' must be a string, not a number". The value itself is
    // returned, so that a call can be used directly in an expression.
    if (value.kind != kind)
        Fail(where + " must be " + std::string(KindName(kind)) + ", not " + std::string(KindName(value)));
    return value;
}

std::string Quoted(std::string_view path)
{
    return "'" + std::string(path) + "'";
}

// The object's value under `key`, which must be there.
const JsonValue& Required(const JsonValue& object, const char* key, const std::string& path)
{
    const JsonValue* value = object.Find(key);
    // An empty `path` means the root object, whose keys are named alone: 'rows', but 'meter.D1'
    // for a key of the meter.
    if (value == nullptr) Fail(Quoted(path.empty() ? key : path + "." + key) + " is missing");
    return *value;
}

// Refuses a key the format does not have: a newer writer gives a new version.
void RejectUnknownKeys(const JsonValue& object, std::initializer_list<std::string_view> known, const std::string& in)
{
    // `in` is appended to the message and says where the key stands, as in " in 'meter'"; it is
    // empty for the root.
    for (const std::string& key : object.keys) {
        bool found = false;
        for (std::string_view name : known) found = found || key == name;
        if (!found) Fail("unknown key '" + key + "'" + in);
    }
}

std::string ReadString(const JsonValue& object, const char* key, const std::string& path)
{
    const std::string where = Quoted(path.empty() ? key : path + "." + key);
    // Required runs before Expect, so a missing key and a value of the wrong kind get different
    // messages.
    return Expect(Required(object, key, path), JsonValue::Kind::String, where).text;
}

std::string OptionalString(const JsonValue& object, const char* key, const std::string& path)
{
    // Only absence gives the empty text. A key that is there with null or a number is still
    // refused by ReadString.
    if (object.Find(key) == nullptr) return {};
    return ReadString(object, key, path);
}

// The reverse of UnitName: returns the index counted from 1. The name must match exactly, capitals
// included, apart from the table's trailing blanks.
std::int32_t ReadUnit(std::string_view name, std::span<const char* const> units, const char* what)
{
    // The test for an empty name keeps "" from matching a table item that consists of blanks only.
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(units.size()); ++i)
        if (!name.empty() && UnitName(units, i) == name) return i;
    Fail("unknown unit '" + std::string(name) + "' for " + what + "; known: " + KnownUnits(units));
}

// The version comes before every other key: a newer file may have keys this
// program does not know, and should say so rather than name one of them.
void CheckVersion(const JsonValue& root)
{
    const JsonValue* version = root.Find("version");
    if (version == nullptr) Fail("it has no format version");
    const std::string& text = version->text;
    // Looks at the number as it is spelled in the file, so 1.0, 1e0 and -1 are all refused,
    // although the first two equal a whole number.
    const bool whole = version->kind == JsonValue::Kind::Number && text.find_first_not_of("0123456789") == text.npos;
    if (!whole || text == "0")
        Fail("its format version must be a whole number from 1, not " +
             (version->kind == JsonValue::Kind::Number ? text : std::string(KindName(*version))));
    long long number = 0;
    // The text holds digits only, so overflow is the one way this can fail. It leaves `number` at
    // 0, which would pass for an old version; hence the separate test of the error code. A version
    // of twenty nines is reported as newer this way.
    const auto read = std::from_chars(text.data(), text.data() + text.size(), number);
    if (read.ec == std::errc::result_out_of_range || number > kLabDocumentVersion)
        Fail("it was written by a newer Quorelix (format version " + text + "; this one reads up to " +
             IntegerText(kLabDocumentVersion) + ")");
}

char ReadSeparator(const JsonValue& root)
{
    const std::string text = ReadString(root, "decimal_separator", "");
    // Leaves exactly one character in `text`, which the next line relies on.
    if (text != "." && text != ",") Fail("the decimal separator must be '.' or ',', not '" + text + "'");
    return text[0];
}

void ReadMeter(const JsonValue& root, LabMeter& meter)
{
    const JsonValue& object = Expect(Required(root, "meter", ""), JsonValue::Kind::Object, "'meter'");
    RejectUnknownKeys(object, {"fluid", "D1", "D2", "Gamma", "Patm", "T", "R", "k", "nu"}, " in 'meter'");

    const std::string fluid = ReadString(object, "fluid", "meter");
    if (fluid == kFluidNames[0])
        meter.fluid = 0;
    else if (fluid == kFluidNames[1])
        meter.fluid = 1;
    else
        Fail("unknown fluid '" + fluid + "'; known: liquid, gas");

    // Each entry of the table is required, unlike nu below.
    for (const MeterEntry& entry : kMeterEntries) {
        const std::string path = std::string("meter.") + entry.key;
        const JsonValue& value = Expect(Required(object, entry.key, "meter"), JsonValue::Kind::Object, Quoted(path));
        if (entry.unit == nullptr) {
            RejectUnknownKeys(value, {"text"}, " in " + Quoted(path));
        } else {
            RejectUnknownKeys(value, {"text", "unit"}, " in " + Quoted(path));
            // The dot binds tighter than .*, so this is meter.*(entry.unit): the member of `meter`
            // that the table entry points to.
            meter.*entry.unit = ReadUnit(ReadString(value, "unit", path), entry.units, entry.key);
        }
        meter.*entry.text = ReadString(value, "text", path);
    }

    // nu may be missing, and the meter then keeps the value it had. Its unit may be missing as
    // well, but if given it must be m2/s, as LabMeter has no place to store another.
    if (const JsonValue* nu = object.Find("nu")) {
        Expect(*nu, JsonValue::Kind::Object, "'meter.nu'");
        RejectUnknownKeys(*nu, {"text", "unit"}, " in 'meter.nu'");
        meter.nu = ReadString(*nu, "text", "meter.nu");
        if (nu->Find("unit") != nullptr) {
            const std::string unit = ReadString(*nu, "unit", "meter.nu");
            if (unit != kViscosityUnit) Fail("unknown unit '" + unit + "' for nu; known: m2/s");
        }
    }
}

// The units of the P1 and P2 readings, one for each column of the whole sheet; the rows hold bare
// texts.
void ReadUnits(const JsonValue& root, LabMeter& meter)
{
    const JsonValue& object = Expect(Required(root, "units", ""), JsonValue::Kind::Object, "'units'");
    RejectUnknownKeys(object, {"P1", "P2"}, " in 'units'");
    meter.unitP1 = ReadUnit(ReadString(object, "P1", "units"), PressureUnits, "P1");
    meter.unitP2 = ReadUnit(ReadString(object, "P2", "units"), PressureUnits, "P2");
}

// The water temperature is in the meter's T unit; the file may repeat that
// unit, never give another.
void ReadWaterT(const JsonValue& root, LabDocument& document)
{
    const JsonValue* water = root.Find("water_T");
    if (water == nullptr) return;
    Expect(*water, JsonValue::Kind::Object, "'water_T'");
    RejectUnknownKeys(*water, {"text", "unit"}, " in 'water_T'");
    document.waterT = ReadString(*water, "text", "water_T");
    if (water->Find("unit") != nullptr) {
        const std::string unit = ReadString(*water, "unit", "water_T");
        const std::string_view meterUnit = UnitName(TemperatureUnits, document.meter.unitT);
        // Nothing is converted: a water temperature in another unit is refused, because the
        // document has no separate unit for it.
        if (unit != meterUnit)
            Fail("'water_T' must be in the meter's T unit (" + std::string(meterUnit) + "), not " + unit);
    }
}

void ReadUncertainties(const JsonValue& root, LabUncertainties& uncertainties)
{
    const JsonValue* object = root.Find("uncertainties");
    // Without the object the uncertainties stay as they are, empty in a new document. With it, a
    // key left out gives an empty text, which counts as exact.
    if (object == nullptr) return;
    Expect(*object, JsonValue::Kind::Object, "'uncertainties'");
    RejectUnknownKeys(*object, {"P", "volume_L", "time_s", "Q_m3_s", "D1", "D2"}, " in 'uncertainties'");
    for (const UncertaintyKey& entry : kUncertaintyKeys)
        uncertainties.*entry.text = OptionalString(*object, entry.key, "uncertainties");
}

std::vector<LabRow> ReadRows(const JsonValue& root)
{
    // The key is required, but an empty array is accepted and gives a sheet without rows.
    const JsonValue& array = Expect(Required(root, "rows", ""), JsonValue::Kind::Array, "'rows'");
    std::vector<LabRow> rows(array.items.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Messages count rows from 1, so items[0] is "row 1".
        const std::string row = "row " + IntegerText(static_cast<long long>(i + 1));
        const JsonValue& object = Expect(array.items[i], JsonValue::Kind::Object, row);
        // A row of few keys is the usual case; each key is looked up once.
        for (size_t k = 0; k < object.keys.size(); ++k) {
            const RowCell* cell = nullptr;
            for (const RowCell& candidate : kRowCells)
                if (object.keys[k] == candidate.key) cell = &candidate;
            if (cell == nullptr) Fail("unknown key '" + object.keys[k] + "' in " + row);
            rows[i].*cell->text =
                Expect(object.items[k], JsonValue::Kind::String, "'" + object.keys[k] + "' of " + row).text;
        }
    }
    return rows;
}

}  // namespace

// Builds the text in a local string, so a unit refused halfway leaves the caller with no partial
// output.
std::string WriteLabDocument(const LabDocument& document)
{
    const LabMeter& meter = document.meter;
    // ReadSeparator accepts only these two, so any other would give a file that cannot be opened
    // again.
    if (meter.separator != '.' && meter.separator != ',')
        throw std::invalid_argument("the lab sheet's decimal separator must be '.' or ','");
    // The fluid is used as an index into kFluidNames below and has to be checked before that.
    if (meter.fluid != 0 && meter.fluid != 1) throw std::invalid_argument("the lab sheet's fluid must be 0 or 1");

    std::string out = "{\n  ";
    AppendKey(out, "format");
    AppendString(out, kFormat);
    out += ",\n  ";
    AppendKey(out, "version");
    // Appended without quotes, since CheckVersion accepts a JSON number and not a string.
    out += IntegerText(kLabDocumentVersion);
    out += ",\n  ";
    AppendKey(out, "title");
    AppendString(out, document.title);
    out += ",\n  ";
    AppendKey(out, "notes");
    AppendString(out, document.notes);
    out += ",\n  ";
    AppendKey(out, "author");
    AppendString(out, document.author);
    out += ",\n  ";
    AppendKey(out, "course");
    AppendString(out, document.course);
    out += ",\n  ";
    AppendKey(out, "decimal_separator");
    // A single char has no terminating zero, so the view is given its length of 1.
    AppendString(out, std::string_view(&meter.separator, 1));
    out += ",\n  ";

    AppendKey(out, "meter");
    out += "{\n    ";
    AppendKey(out, "fluid");
    AppendString(out, kFluidNames[meter.fluid]);
    for (const MeterEntry& entry : kMeterEntries) {
        out += ",\n";
        // An entry without a unit member passes an empty view, which AppendEntry takes as the sign
        // to leave the unit out.
        const std::string_view unit =
            entry.unit == nullptr ? std::string_view() : CheckedUnitName(entry.units, meter.*entry.unit, entry.key);
        AppendEntry(out, entry.key, meter.*entry.text, unit);
    }
    out += ",\n";
    // Written apart from the table because its unit is a constant, not an index in the meter.
    AppendEntry(out, "nu", meter.nu, kViscosityUnit);
    out += "\n  },\n  ";

    AppendKey(out, "units");
    out += "{";
    AppendKey(out, "P1");
    AppendString(out, CheckedUnitName(PressureUnits, meter.unitP1, "P1"));
    out += ", ";
    AppendKey(out, "P2");
    AppendString(out, CheckedUnitName(PressureUnits, meter.unitP2, "P2"));
    out += "},\n  ";

    AppendKey(out, "water_T");
    out += "{";
    AppendKey(out, "text");
    AppendString(out, document.waterT);
    out += ", ";
    AppendKey(out, "unit");
    // Repeats the meter's T unit, the one unit ReadWaterT accepts here.
    AppendString(out, CheckedUnitName(TemperatureUnits, meter.unitT, "T"));
    out += "},\n  ";
    AppendKey(out, "reference_C");
    AppendString(out, document.referenceC);
    out += ",\n  ";
    AppendKey(out, "uncertainties");
    out += "{";
    for (const UncertaintyKey& entry : kUncertaintyKeys) {
        // A comma goes before each entry but the first, which is recognised by its member pointer.
        if (entry.text != &LabUncertainties::P) out += ", ";
        AppendKey(out, entry.key);
        AppendString(out, document.uncertainties.*entry.text);
    }
    out += "},\n  ";

    AppendKey(out, "rows");
    // Handled apart so that the brackets stay together as [] instead of enclosing an empty line.
    if (document.rows.empty()) {
        out += "[]\n}\n";
        return out;
    }
    out += "[";
    for (size_t i = 0; i < document.rows.size(); ++i) {
        // The comma belongs to the start of a row, not its end: the first row opens without one
        // and nothing trails the last, which JSON would not allow.
        out += i == 0 ? "\n    {" : ",\n    {";
        // All the cells are written, empty ones too, so each row in the file has the same keys in
        // the same order.
        for (const RowCell& cell : kRowCells) {
            if (cell.text != &LabRow::P1) out += ", ";
            AppendKey(out, cell.key);
            AppendString(out, document.rows[i].*cell.text);
        }
        out += "}";
    }
    out += "\n  ]\n}\n";
    return out;
}

LabDocument ReadLabDocument(std::string_view text)
{
    JsonValue root;
    try {
        root = ReadJson(text);
    } catch (const JsonError& error) {
        // Malformed JSON is reported as a LabDocumentError too, with the parser's message made fit
        // for one line by Fail.
        Fail(error.what());
    }
    // A root that is no object counts as having no format, so an array, a foreign JSON file and a
    // wrong format name all get the same message.
    const JsonValue* format = root.kind == JsonValue::Kind::Object ? root.Find("format") : nullptr;
    if (format == nullptr || format->kind != JsonValue::Kind::String || format->text != kFormat)
        Fail("it is not a Quorelix lab sheet");
    CheckVersion(root);
    // The optional keys are listed as well. A key newly written by WriteLabDocument has to be
    // added here, or files with it are refused.
    RejectUnknownKeys(root,
                      {"format", "version", "title", "notes", "author", "course", "decimal_separator", "meter", "units",
                       "water_T", "reference_C", "uncertainties", "rows"},
                      "");

    LabDocument document;
    document.title = OptionalString(root, "title", "");
    document.notes = OptionalString(root, "notes", "");
    document.author = OptionalString(root, "author", "");
    document.course = OptionalString(root, "course", "");
    // Recorded, not applied: the texts are taken as they stand and are expected to use this mark
    // already.
    document.meter.separator = ReadSeparator(root);
    ReadMeter(root, document.meter);
    ReadUnits(root, document.meter);
    ReadWaterT(root, document);
    document.referenceC = OptionalString(root, "reference_C", "");
    ReadUncertainties(root, document.uncertainties);
    document.rows = ReadRows(root);
    return document;
}

// A quick look at the first character that is not blank, without parsing: '{' is enough for true,
// and ReadLabDocument may still refuse the text. Empty or blank text gives false.
bool IsLabDocumentText(std::string_view text)
{
    // Skips a UTF-8 byte order mark, which is not among the blanks searched below and would
    // otherwise hide the brace. substr is fine with text shorter than three bytes.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '{';
}

}  // namespace quorelix

// What the entry-field table leaves to code: the initial texts in the user's
// number format, and putting the unit indices back.
#include "core/state/entry_fields.h"

#include "core/numeric/number_reader.h"
#include "core/numeric/number_writer.h"

namespace quorelix {
namespace {

// The initial text of a field whose number shows the user's decimal separator.
std::string InUserFormat(std::string_view text, char separator)
{
    // Through a double, as the number was always held.
    return NumberToText(static_cast<double>(TextToNumber(text, '.')), 15, separator);
}

// Each such text depends only on the separator: written once for the point and
// once for the comma, since every reading of a sheet starts from a fresh form.
const std::string& WrittenOnce(Entry entry, char separator)
{
    static const auto texts = [] {
        std::array<std::array<std::string, kAllEntries.size()>, 2> all;
        for (const EntryFieldRow& row : kEntryFields) {
            if (!row.inUserFormat) continue;
            all[0][static_cast<size_t>(row.entry)] = InUserFormat(row.initialText, '.');
            all[1][static_cast<size_t>(row.entry)] = InUserFormat(row.initialText, ',');
        }
        return all;
    }();
    return texts[separator == '.' ? 0 : 1][static_cast<size_t>(entry)];
}

}  // namespace

std::string InitialEntryText(Entry entry, char separator)
{
    const EntryFieldRow& row = EntryFieldOf(entry);
    if (!row.inUserFormat) return std::string(row.initialText);
    if (separator != '.' && separator != ',') return InUserFormat(row.initialText, separator);
    return WrittenOnce(entry, separator);
}

void ResetUnitIndices()
{
    // Each selector that sets an index, directly: a sheet resets them for every row.
    idx_P1 = entry_rows::kP1Unit.initialUnit;
    idx_P2 = entry_rows::kP2Unit.initialUnit;
    idx_D1 = entry_rows::kD1Unit.initialUnit;
    idx_D2 = entry_rows::kD2Unit.initialUnit;
    idx_Sg = entry_rows::kGammaUnit.initialUnit;
    idx_Pa = entry_rows::kPatmUnit.initialUnit;
    idx_T = entry_rows::kTUnit.initialUnit;
}

}  // namespace quorelix

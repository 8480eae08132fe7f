// Choosing a sheet's delimiter and decimal separator.
#include "cli/sheet/sheet_dialect.h"

namespace quorelix::cli {

SheetDialect ChooseSheetDialect(CsvReader& reader, std::optional<char> delimiter, std::optional<char> separator)
{
    SheetDialect dialect;
    dialect.delimiter = delimiter ? *delimiter : reader.DetectDelimiter();
    reader.SetDelimiter(dialect.delimiter);
    // "1,5;2,25" and "1.5,2.25": a semicolon sheet has no other use for the comma.
    dialect.decimalSeparator = separator ? *separator : (dialect.delimiter == ';' ? ',' : '.');
    return dialect;
}

}  // namespace quorelix::cli

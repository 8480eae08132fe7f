// A CSV text as its records, read with the program's own reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/csv/csv_reader.h"

namespace quorelix::testing {

inline std::vector<std::vector<std::string>> ReadCsv(const std::string& text)
{
    CsvReader reader{std::string_view(text)};
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    while (reader.Next(fields)) records.push_back(fields);
    return records;
}

}  // namespace quorelix::testing

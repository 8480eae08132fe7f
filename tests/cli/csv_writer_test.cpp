// The CSV writer as a library: a field is quoted exactly when it holds the
// delimiter, a quote or a line end, however the fields are handed to it (one
// at a time, several at once, or a record read without quotes written back
// as it was), and the text it appends to holds exactly the records.
#include "core/csv/csv_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quorelix {
namespace {

// The rule itself, byte by byte.
std::string Reference(const std::vector<std::vector<std::string>>& records, char delimiter)
{
    std::string text;
    for (const std::vector<std::string>& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0) text += delimiter;
            const std::string& field = record[i];
            if (field.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (char c : field) text += c == '"' ? std::string("\"\"") : std::string(1, c);
            text += '"';
        }
        text += '\n';
    }
    return text;
}

enum class Way { OneAtATime, AllAtOnce, InTwos };

std::string Write(const std::vector<std::vector<std::string>>& records, char delimiter, Way way)
{
    std::string text = "kept\n";  // what the text held before
    {
        CsvWriter writer(text);
        writer.SetDelimiter(delimiter);
        for (const std::vector<std::string>& record : records) {
            const std::vector<std::string_view> fields(record.begin(), record.end());
            if (way == Way::OneAtATime)
                for (std::string_view field : fields) writer.Field(field);
            else if (way == Way::AllAtOnce)
                writer.Fields(fields);
            else
                for (size_t i = 0; i < fields.size(); i += 2)
                    writer.Fields(std::span(fields).subspan(i, std::min<size_t>(2, fields.size() - i)));
            writer.EndRecord();
        }
    }
    return text.substr(5);
}

// Fields of every length around the sizes the writer copies and checks at
// once (4, 8, 16 bytes), with the bytes that need quoting at either end and
// in the middle, and bytes that look like them (tab, zero, high bytes).
std::vector<std::vector<std::string>> Records()
{
    std::vector<std::vector<std::string>> records = {
        {"plain", "1.5", "", "-273.15", "0.005424", "10100.418", "a somewhat longer text"},
        {"", "", ""},
        {"with,comma", "with;semicolon", "say \"hi\"", "\"", "line\nend", "cr\rhere", "crlf\r\n"},
        {"tab\there", std::string("zero\0byte", 9), "\xC2\xB3 and \xff\xfe", "back\\slash"},
        {"x,", ",x", "x\"", "\"x", "12345678,", ",12345678", "1234567890123456\"", "\n1234567890123456"},
    };
    // Every length to 40, the odd byte at each place, in one long record.
    std::uint64_t state = 2026;
    std::vector<std::string> mixed;
    for (size_t length = 0; length <= 40; ++length) {
        for (const char odd : {'a', ',', ';', '"', '\n', '\r', '\t', '\0'}) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            std::string field(length, '7');
            if (length > 0) field[(state >> 33) % length] = odd;
            mixed.push_back(field);
        }
    }
    records.push_back(mixed);
    // More than the writer checks at once.
    records.push_back(std::vector<std::string>(300, std::string(20, 'w')));
    records.back()[299] = "last, quoted";
    return records;
}

TEST(CsvWriter, QuotesExactlyTheFieldsThatNeedItHoweverTheyAreHandedOver)
{
    const std::vector<std::vector<std::string>> records = Records();
    for (const char delimiter : {',', ';'}) {
        const std::string reference = Reference(records, delimiter);
        for (const Way way : {Way::OneAtATime, Way::AllAtOnce, Way::InTwos}) {
            SCOPED_TRACE(std::string("delimiter ") + delimiter + ", way " + std::to_string(static_cast<int>(way)));
            EXPECT_TRUE(Write(records, delimiter, way) == reference);
        }
    }
}

// A record read without quotes is handed back joined as it was; the fields
// around it are separated as usual.
TEST(CsvWriter, JoinedFieldsAreWrittenAsTheyAreBetweenOthers)
{
    std::string text;
    {
        CsvWriter writer(text);
        writer.JoinedFields("a,b,c");
        writer.Field("d,e");
        writer.EndRecord();
        writer.Field("x");
        writer.JoinedFields("1,2");
        writer.Fields(std::vector<std::string_view>{"3", ""});
        writer.EndRecord();
    }
    EXPECT_EQ(text, "a,b,c,\"d,e\"\nx,1,2,3,\n");
}

// Written to a stream, in pieces of the flush size, the bytes are the same.
TEST(CsvWriter, AStreamGetsTheSameBytesAsAText)
{
    std::vector<std::vector<std::string>> records;
    for (int i = 0; i < 20000; ++i) records.push_back({std::to_string(i), "x,y", "0.125"});
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        CsvWriter writer(file);
        for (const std::vector<std::string>& record : records) {
            for (const std::string& field : record) writer.Field(field);
            writer.EndRecord();
        }
    }
    std::string written(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), file), written.size());
    std::fclose(file);
    EXPECT_TRUE(written == Reference(records, ','));
}

}  // namespace
}  // namespace quorelix

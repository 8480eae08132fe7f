// The CSV reader as a library: records and their line numbers, whatever the
// size of the blocks the input arrives in, and the malformed inputs.
#include "core/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quorelix::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Reads `text` delivered in blocks of `blockSize` bytes; records with the line each starts on.
std::pair<Records, std::vector<long>> ReadAll(const std::string& text, size_t blockSize)
{
    size_t offset = 0;
    CsvReader reader(
        [&](char* buffer, size_t capacity) {
            const size_t n = std::min({capacity, blockSize, text.size() - offset});
            std::memcpy(buffer, text.data() + offset, n);
            offset += n;
            return n;
        },
        blockSize);
    Records records;
    std::vector<long> lines;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        records.push_back(fields);
        lines.push_back(reader.RecordLine());
    }
    return {records, lines};
}

struct ReadCase {
    const char* name;
    std::string text;
    Records records;
    std::vector<long> lines;
};

TEST(CsvReader, ReadsRecordsInAnyBlockSize)
{
    const ReadCase cases[] = {
        {"Plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"NoFinalLineEnd", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"CrLf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"LoneCr", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"EmptyFields", ",\n,,x\n", {{"", ""}, {"", "", "x"}}, {1, 2}},
        {"TrailingComma", "a,\n", {{"a", ""}}, {1}},
        {"QuotedComma", "\"0,85\",b\n", {{"0,85", "b"}}, {1}},
        {"DoubledQuote", "\"say \"\"hi\"\"\",\"\"\n", {{"say \"hi\"", ""}}, {1}},
        {"QuotedLineEndsCountAsLines", "\"x\ny\",\"p\r\nq\"\nnext\n", {{"x\ny", "p\r\nq"}, {"next"}}, {1, 4}},
        {"QuotedFieldAtEnd", "a,\"b\"", {{"a", "b"}}, {1}},
        {"BlanksKept", " a ,\"Nt/m2 \"\n", {{" a ", "Nt/m2 "}}, {1}},
        {"EmptyLinesSkipped", "\n\na\r\n\r\n\nb\n", {{"a"}, {"b"}}, {3, 6}},
        {"ByteOrderMark",
         "\xEF\xBB\xBF"
         "a,b\n",
         {{"a", "b"}},
         {1}},
        {"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}, {}},
        {"PartialByteOrderMarkIsData", "\xEF\xBBx,y\n", {{"\xEF\xBBx", "y"}}, {1}},
        {"ShortInputIsData", "\xEF", {{"\xEF"}}, {1}},
        {"Empty", "", {}, {}},
        {"Utf8Kept", "m\xC2\xB2,\"\xC2\xB3\"\n", {{"m\xC2\xB2", "\xC2\xB3"}}, {1}},
    };
    for (const ReadCase& c : cases) {
        for (size_t blockSize : {size_t{1}, size_t{2}, size_t{3}, size_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockSize));
            const auto [records, lines] = ReadAll(c.text, blockSize);
            EXPECT_EQ(records, c.records);
            EXPECT_EQ(lines, c.lines);
        }
    }
}

TEST(CsvReader, MalformedInputNamesItsLine)
{
    struct Bad {
        const char* name;
        std::string text;
        long line;
        const char* message;
    };
    const Bad cases[] = {
        {"UnclosedQuote", "a\n\"open,\nmore\n", 2, "a quoted field is not closed"},
        {"TextAfterClosingQuote", "a\n\"x\"y\n", 2, "text after the closing quote"},
        {"TextAfterClosingQuoteOnLaterLine", "\"x\ny\"z\n", 2, "text after the closing quote"},
        {"QuoteInUnquotedField", "a\nb\"c\n", 2, "a quote inside a field"},
    };
    for (const Bad& c : cases) {
        for (size_t blockSize : {size_t{1}, size_t{1} << 16}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockSize));
            try {
                ReadAll(c.text, blockSize);
                ADD_FAILURE() << "no error";
            } catch (const CsvError& error) {
                EXPECT_EQ(error.Line(), c.line);
                EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
                EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
            }
        }
    }
}

TEST(CsvReader, ReusesTheCallersFieldsAndShrinksThem)
{
    CsvReader reader(std::string_view("a,b,c\nd\n"));
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.Next(fields));
    EXPECT_EQ(fields.size(), 3u);
    ASSERT_TRUE(reader.Next(fields));
    EXPECT_EQ(fields, std::vector<std::string>{"d"});
    EXPECT_FALSE(reader.Next(fields));
    EXPECT_FALSE(reader.Next(fields));
}

}  // namespace
}  // namespace quorelix::cli

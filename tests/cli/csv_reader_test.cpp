// The CSV reader as a library: records and their line numbers, whatever the
// size of the blocks the input arrives in, and the malformed inputs. A record
// whole in a block with no quote is split sixteen bytes at a time, any other
// byte by byte; the two must agree wherever the block boundaries fall.
#include "core/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace quorelix::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

// A source handing `text` over in blocks of at most `blockSize` bytes.
CsvReader::Source InBlocks(const std::string& text, size_t blockSize)
{
    return [&text, blockSize, offset = size_t{0}](char* buffer, size_t capacity) mutable {
        const size_t n = std::min({capacity, blockSize, text.size() - offset});
        std::memcpy(buffer, text.data() + offset, n);
        offset += n;
        return n;
    };
}

// Reads `text` delivered in blocks of `blockSize` bytes; records with the line each starts on.
std::pair<Records, std::vector<long>> ReadAll(const std::string& text, size_t blockSize)
{
    CsvReader reader(InBlocks(text, blockSize), blockSize);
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

// Every record of `text` read into one CsvFields, in blocks of `blockSize`
// bytes, with ';' between fields when `semicolon`; with the line each starts on.
struct FieldsReading {
    Records records;
    std::vector<long> lines;
    std::vector<std::optional<std::string>> joined;  // CsvFields::Joined of each record
};
FieldsReading ReadFields(const std::string& text, size_t blockSize, bool semicolon)
{
    CsvReader reader(InBlocks(text, blockSize), blockSize);
    if (semicolon) reader.SetDelimiter(';');
    CsvFields fields;
    FieldsReading out;
    for (size_t first = 0; reader.Next(fields); first = fields.Size()) {
        std::vector<std::string> record;
        for (size_t i = first; i < fields.Size(); ++i) record.emplace_back(fields[i]);
        out.records.push_back(record);
        out.lines.push_back(reader.RecordLine());
        const auto joined = fields.Joined(first, fields.Size() - first);
        out.joined.push_back(joined ? std::optional<std::string>(*joined) : std::nullopt);
    }
    return out;
}

// In one-byte blocks no record is whole in a block: every one is read the
// careful way, the reference for all other block sizes, which put the
// boundaries everywhere in the records (and a record of more than sixteen
// bytes, split in blocks of sixteen, across them).
TEST(CsvReader, SplittingSixteenBytesAtATimeAgreesWithTheCarefulWay)
{
    struct Case {
        const char* name;
        std::string text;
        bool semicolon = false;
    };
    const std::string longRecord = "liquid,1167.2,1027.1,83.1,43.9,0.982,16.9,10321,287,1.4";
    const Case cases[] = {
        {"PlainRecords", "fluid,P1,P2\n" + longRecord + "\n" + longRecord + "\n"},
        {"QuotedAndPlainInTurn", "a,b,c\n\"x,y\",2,3\n" + longRecord + "\n1,\"q\"\"q\",3\n4,5,6\n"},
        {"QuoteLateInALongRecord", longRecord + ",\"late\"\n" + longRecord + "\n"},
        {"DelimiterLastInTheRecord", "a,b,\n,,,\n,\n"},
        {"ManyDelimitersInABlock", std::string(40, ',') + "\n" + std::string(17, ',') + "x\n"},
        {"EmptyFieldsAndLinesBetween", "\n\n,\r\n\r\n1,2\r\r3\n"},
        {"CrLfAndLoneCr", "1,2\r\n3,4\r5,6\n7,8"},
        {"LineEndInAQuotedField", "1,\"a\nb\"\n2,\"c\r\nd\"\r\n" + longRecord + "\n"},
        {"ZeroBytesAndHighBytes", std::string("a\0b,\xff\xfe\n\0,\x80\n", 11)},
        {"NoFinalLineEnd", "1,2\n" + longRecord},
        {"Semicolons", "a;b,c;\"d;e\"\n1,5;2,25;x\n", true},
        {"ByteOrderMarkThenALongRecord", "\xEF\xBB\xBF" + longRecord + "\n" + longRecord + "\n"},
    };
    for (const Case& c : cases) {
        const FieldsReading reference = ReadFields(c.text, 1, c.semicolon);
        for (size_t blockSize = 2; blockSize <= c.text.size() + 1; ++blockSize) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blockSize));
            const FieldsReading reading = ReadFields(c.text, blockSize, c.semicolon);
            ASSERT_EQ(reading.records, reference.records);
            ASSERT_EQ(reading.lines, reference.lines);
            ASSERT_EQ(reading.joined, reference.joined);
        }
        // A record without quotes joins as it was read; one with them not at all.
        for (size_t i = 0; i < reference.records.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + ", record " + std::to_string(i));
            if (!reference.joined[i]) continue;
            std::string joined;
            for (const std::string& field : reference.records[i]) (joined += field) += c.semicolon ? ';' : ',';
            joined.pop_back();
            EXPECT_EQ(*reference.joined[i], joined);
            EXPECT_NE(c.text.find(joined), std::string::npos) << "not as in the text";
        }
    }
}

// A malformed record read into a CsvFields after good ones leaves them as they were.
TEST(CsvReader, AMalformedRecordLeavesTheFieldsReadBefore)
{
    for (const std::string bad : {"\"open,\n", "x\"y,1\n", "\"x\"y,1\n"}) {
        for (size_t blockSize : {size_t{1}, size_t{5}, size_t{1} << 16}) {
            SCOPED_TRACE(bad + ", blocks of " + std::to_string(blockSize));
            const std::string text = "a,b\nlonger than sixteen bytes,c\n" + bad + "never,read\n";
            CsvReader reader(InBlocks(text, blockSize), blockSize);
            CsvFields fields;
            ASSERT_TRUE(reader.Next(fields));
            ASSERT_TRUE(reader.Next(fields));
            EXPECT_THROW(reader.Next(fields), CsvError);
            ASSERT_EQ(fields.Size(), 4u);
            EXPECT_EQ(fields[3], "c");
            EXPECT_EQ(*fields.Joined(2, 2), "longer than sixteen bytes,c");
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

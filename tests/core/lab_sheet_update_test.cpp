// A sheet kept up to date edit by edit (LabSheetComputation) against the
// whole sheet computed again (ComputeLabDocument): after each kind of edit the
// two results are the same bit for bit, and only the rows the edit changed
// were computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/lab/lab_sheet_result.h"
#include "support/box_recorder.h"
#include "support/lab_result_text.h"

namespace quorelix {
namespace {

using testing::LabResultText;

// A water sheet of a 100 / 60 mm meter with every part the document adds:
// uncertainties, the water's temperature, a reference C; a bad cell, a blank
// row and a row given as Q among the readings.
LabDocument Sheet()
{
    LabDocument document;
    document.meter = InitialLabMeter('.');
    document.meter.D1 = "100";
    document.meter.D2 = "60";
    document.meter.Gamma = "1000";
    // i / 2 is an integer division, so the rows share times in pairs: 15.4, 15.4, 14.4 and so on
    // down to 10.4. P1 differs in each row, which the cases with wrong origins rely on.
    for (int i = 0; i < 12; ++i)
        document.rows.push_back({std::to_string(300 + 40 * i), std::to_string(40 + 5 * i), "100",
                                 std::to_string(15 - i / 2) + ".4", "", ""});
    // The edits below address rows by index: 4 is the bad row, 7 the blank one, and 9 has Q beside
    // its volume and time. Moving them changes what the cases test.
    document.rows[4].P2 = "abc";
    document.rows[7] = LabRow{};
    document.rows[9].Q_m3_s = "0.0071";
    document.uncertainties.P = "1";
    document.uncertainties.volume_L = "0.05";
    document.uncertainties.time_s = "0.1";
    document.uncertainties.D1 = "0.05";
    document.waterT = "20";
    document.referenceC = "0.98";
    return document;
}

// An edit: changes the document and says where its rows came from.
using Edit = std::function<LabRowOrigins(LabDocument&)>;

// Takes rows away as the window's Delete Rows does: the origins of those kept.
LabRowOrigins Remove(LabDocument& document, const std::vector<std::size_t>& positions)
{
    // Origins hold, for each row now in the sheet, its index before the edit. Deleting 2, 5 and 6
    // of twelve rows gives 0, 1, 3, 4, 7, 8, 9, 10, 11. The document must still have its old rows
    // when this is called.
    std::vector<LabRow> rows;
    LabRowOrigins origins;
    for (std::size_t i = 0; i < document.rows.size(); ++i) {
        if (std::find(positions.begin(), positions.end(), i) != positions.end()) continue;
        rows.push_back(document.rows[i]);
        origins.push_back(i);
    }
    document.rows = rows;
    return origins;
}

struct Step {
    const char* name;
    Edit edit;
    std::size_t computed;  // rows computed; kAll: every row
};
// The largest size_t, which no row count reaches; the test replaces it by the number of rows after
// the edit.
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

struct Case {
    const char* name;
    // The steps run in order on one document and one computation, so each starts from what the one
    // before left.
    std::vector<Step> steps;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

// Empty origins mean that the rows kept their places; rows past the old end are then new. A count
// of 0 still tests something, since the summary has to follow rows that went away without any row
// being computed.
const Case kCases[] = {
    {"one cell typed",
     {{"time",
       [](LabDocument& d) {
           d.rows[5].time_s = "9.9";
           return LabRowOrigins{};
       },
       1}}},
    {"bad cell made good and bad again",
     {{"good",
       [](LabDocument& d) {
           d.rows[4].P2 = "80";
           return LabRowOrigins{};
       },
       1},
      {"bad",
       [](LabDocument& d) {
           d.rows[4].P1 = "x";
           return LabRowOrigins{};
       },
       1}}},
    {"blank row filled",
     {{"fill",
       [](LabDocument& d) {
           // The blank row becomes a copy of its neighbour and is still computed: a row is
           // compared with its own origin, not searched for elsewhere.
           d.rows[7] = d.rows[6];
           return LabRowOrigins{};
       },
       1}}},
    {"note typed",
     {{"note",
       [](LabDocument& d) {
           // A note changes no number, yet it is part of the row and makes the row count as
           // changed.
           d.rows[3].note = "valve half";
           return LabRowOrigins{};
       },
       1}}},
    {"block pasted over rows",
     {{"paste",
       [](LabDocument& d) {
           // Four rows, 2 to 5, among them row 4, whose P2 still cannot be read; a row that gives
           // no C counts as computed too.
           for (std::size_t i = 2; i < 6; ++i) d.rows[i].P1 = std::to_string(900 + i);
           return LabRowOrigins{};
       },
       4}}},
    {"rows added and taken away at the end",
     {{"add",
       [](LabDocument& d) {
           d.rows.push_back({"700", "90", "100", "9.5", "", ""});
           // The added blank row counts as well, which makes two.
           d.rows.emplace_back();
           return LabRowOrigins{};
       },
       2},
      {"take",
       [](LabDocument& d) {
           d.rows.resize(10);
           return LabRowOrigins{};
       },
       0}}},
    {"rows deleted and put back",
     {{"delete",
       [](LabDocument& d) {
           return Remove(d, {2, 5, 6});
       },
       0},
      {"undo",
       [](LabDocument& d) {
           const LabDocument all = Sheet();
           LabRowOrigins origins;
           // kept advances only on rows that survived the deletion, so the origins are 0, 1, new,
           // 2, 3, new, new, 4 and on to 8. Only the three rows put back need computing.
           for (std::size_t i = 0, kept = 0; i < all.rows.size(); ++i)
               origins.push_back(i == 2 || i == 5 || i == 6 ? kLabNewRow : kept++);
           d.rows = all.rows;
           return origins;
       },
       3}}},
    {"every row deleted",
     {{"delete",
       [](LabDocument& d) {
           // Nothing is kept, so the origins come back empty, the same value as for rows left in
           // place; the empty sheet makes the two agree.
           return Remove(d, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
       },
       0}}},
    {"meter changed",
     {{"D2",
       [](LabDocument& d) {
           d.meter.D2 = "55";
           return LabRowOrigins{};
       },
       kAll}}},
    {"separator changed",
     {{"comma",
       [](LabDocument& d) {
           ChangeLabSeparator(d, ',');
           return LabRowOrigins{};
       },
       kAll}}},
    {"water warmed",
     {{"T",
       [](LabDocument& d) {
           d.waterT = "35";
           return LabRowOrigins{};
       },
       kAll}}},
    {"uncertainty typed",
     {{"u(D2)",
       [](LabDocument& d) {
           d.uncertainties.D2 = "0.02";
           return LabRowOrigins{};
       },
       kAll}}},
    {"bad uncertainty",
     {{"u(P)",
       [](LabDocument& d) {
           // A refused uncertainty takes the uncertainty away from each row, so all rows change
           // although none was edited.
           d.uncertainties.P = "-1";
           return LabRowOrigins{};
       },
       kAll}}},
    {"reference C removed",
     {{"ref",
       [](LabDocument& d) {
           // Each used row carries its deviation from the reference, so removing it touches them
           // all.
           d.referenceC.clear();
           return LabRowOrigins{};
       },
       kAll}}},
    {"title and notes",
     {{"notes",
       [](LabDocument& d) {
           d.title = "Tuesday";
           d.notes = "a\nb";
           return LabRowOrigins{};
       },
       0}}},
    // Origins that do not fit the rows cost time, never a wrong number.
    {"origins that are wrong",
     {{"reversed",
       [](LabDocument& d) {
           LabRowOrigins origins;
           // With twelve rows, reversing leaves none at its own place, so no row matches the one
           // it is said to come from and all are computed. In the next step each row claims origin
           // 3: only row 3 matches, and the other 11 are computed.
           for (std::size_t i = d.rows.size(); i-- > 0;) origins.push_back(i);
           d.rows[0].P1 = "555";
           return origins;
       },
       kAll},
      {"repeated", [](LabDocument& d) { return LabRowOrigins(d.rows.size(), 3); }, 11}}},
};

class LabSheetUpdate : public ::testing::TestWithParam<Case> {};

TEST_P(LabSheetUpdate, EachEditGivesWhatTheWholeSheetGives)
{
    testing::BoxRecorder boxes;
    LabDocument document = Sheet();
    LabSheetComputation computation;
    // The first update has nothing to build on and computes each row, which the second ASSERT
    // below checks. Both are ASSERTs because the steps mean nothing if the start is already wrong.
    computation.Update(document);
    ASSERT_EQ(LabResultText(computation.Result()), LabResultText(ComputeLabDocument(document)));
    ASSERT_EQ(computation.ComputedRows().size(), document.rows.size());
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.name);
        // The edit has to run before Update, since it changes the document in place and its
        // origins describe the rows as they are afterwards.
        const LabRowOrigins origins = step.edit(document);
        computation.Update(document, origins);
        EXPECT_EQ(LabResultText(computation.Result()), LabResultText(ComputeLabDocument(document)));
        // Equal results alone would not show a computation that does the whole sheet each time;
        // the count does.
        EXPECT_EQ(computation.ComputedRows().size(), step.computed == kAll ? document.rows.size() : step.computed);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Edits, LabSheetUpdate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             // Test names may hold only letters, digits and underscores, so "one
                             // cell typed" becomes "one_cell_typed". Case names must stay distinct
                             // after this. The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The rows an edit computes are named by their place after it, in order.
TEST(LabSheetUpdate, ComputedRowsAreTheChangedOnesInOrder)
{
    LabDocument document = Sheet();
    LabSheetComputation computation;
    computation.Update(document);
    // Row 8 is edited before row 2, yet 2 is expected first: the order is that of the sheet, not
    // of the edits.
    document.rows[8].P1 = "640";
    document.rows[2].time_s = "12";
    computation.Update(document);
    EXPECT_EQ(computation.ComputedRows(), (std::vector<std::size_t>{2, 8}));
    const LabRowOrigins origins = Remove(document, {0});
    // Row 5 is counted after the deletion and was row 6 before it. The expected index is 5, the
    // new place.
    document.rows[5].P2 = "61";
    computation.Update(document, origins);
    EXPECT_EQ(computation.ComputedRows(), (std::vector<std::size_t>{5}));
}

}  // namespace
}  // namespace quorelix

// Entry texts that no keyboard layout produces but a paste or an input method
// can: what the core does with them, as the fuzz targets found it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/errors/error_display.h"
#include "core/flow/calculate.h"
#include "core/numeric/number_reader.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_selectors.h"
#include "support/box_recorder.h"

namespace quorelix {
namespace {

using namespace std::string_literals;

// A zero byte used to end the message where the box took its text from, so the
// box showed "'1." instead of quoting the field.
TEST(ConversionErrorBox, QuotesTheWholeTextPastAZeroByte)
{
    // "\000" is the zero byte, whatever digit follows it.
    const std::string texts[] = {"1\0005"s, "\000"s, "\000abc"s, "12\000"s};
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        testing::BoxRecorder boxes;
        EXPECT_FALSE(DispatchEvent([&] { TextToNumber(text, '.'); }));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "'" + text + "' is not a valid floating point value.");
    }
}

TEST(ConversionErrorBox, CalculateAndUnitChangeQuoteAFieldWithAZeroByte)
{
    ResetCalculationState();
    const std::string text = "3\00023"s;
    MemoryForm form('.');
    form.SetEntryTextQuietly(Entry::P1, text);
    testing::BoxRecorder boxes;
    DispatchEvent([&] { Calculate(form); });
    DispatchEvent([&] { ChangeUnit(form, Entry::P1, 0); });
    const std::string expected = "'" + text + "' is not a valid floating point value.";
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(form.EntryText(Entry::P1), text);
    EXPECT_EQ(idx_P1, 9);
}

}  // namespace
}  // namespace quorelix

// Each rounding step the printed report depends on (README.md), pinned by
// readings whose report changes when that one step is done another way. The
// readings come from rounding_search, which compares the program with a copy
// of its arithmetic in which one step at a time follows a plausible mistake;
// each case asserts the real report's lines that the mistake would change.
// A case is named after the step and the alternative it rules out.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rounding/reading.h"

namespace quorelix::rounding {
namespace {

// Replays a table of fixed readings through RunReal and compares selected panel lines with stored
// strings. Each row of kCases is one StepCase, which the instantiation at the end turns into one
// test of the RoundingStep suite. The test body passes the row's reading to RunReal, expects no
// message box, then walks the row's lines in order. The rows carry everything that varies, so a
// new case needs a new row and no new code.
struct StepCase {
    // Becomes the last part of the test's name through the lambda at the end, so it must be unique
    // in the table and hold nothing but letters, digits and underscores, or GoogleTest rejects the
    // suite. The closing digit is the row number that PrintRow appends:
    // TemperatureOrder_FahrenheitOver181 is row 1 of FahrenheitOver18, not a case about 181. The
    // pointer is not owned and must refer to text that lives as long as the tests, as a string
    // literal does.
    const char* name;
    // Filled by position: fluid, units, texts, change. The texts stay strings because their last
    // digits matter. "17446.9697265625001" lies just above the midpoint of the singles 17446.96875
    // and 17446.970703125, so one direct rounding goes up and prints 17446.971. A double drops the
    // final 1, lands on the midpoint, and the tie goes down to 17446.96875, printed 17446.969.
    // Units count from 1 but a change position counts from 0, so UnitChange{Entry::D1, 3} selects
    // index 4. Entries a row leaves out keep their initial texts, so its expected lines depend on
    // those too.
    Reading reading;
    // Holds just the lines the row is about; the rest of the panel goes unchecked. The index
    // depends on the fluid kind, because the gas panel is longer: the mass rate is at 18 for a
    // liquid and at 25 for a gas. Padding is part of the text, as in "(24840.33" against "(
    // 790.99", where the hourly flow fills eight columns. The comparison is by bytes, so the
    // characters ² and ³ must be encoded in this source as the report writes them.
    std::vector<std::pair<size_t, std::string>> lines;  // 0-based panel line, exact text
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as StepCase. Without it, the parameter would be shown in failure messages and test
// listings as a dump of the object's bytes, which differs between runs because the struct holds
// pointers.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

// Needs no SetUp or TearDown, since RunReal builds its own form and recorder and resets the
// calculation state on each call. That lets a single row be run through a test filter, or the rows
// in another order, without carrying anything over from one to the next. The class name is the
// link between TEST_P and the instantiation, so renaming it means changing all three places.
class RoundingStep : public ::testing::TestWithParam<StepCase> {};

// Exercises the real command alone: AlternativeReport is not called, so the mistaken variants
// appear here just as the reason a line was chosen. A row therefore still passes if some other way
// of computing happens to give the same text. When the report is changed on purpose, the expected
// strings have to be produced again with rounding_search. The same seed may then pick other
// readings under another standard library, because the random distributions are not fixed by the
// C++ standard; the rows here do not depend on that, as they store the typed texts themselves.
TEST_P(RoundingStep, ReportLines)
{
    // Some rows share a reading and an expected line. LiquidPowArgument_LiquidRatioSingle1 and
    // ResultsUnrounded_LiquidRootResultSingle1 both type D1 149.2 and P1 13237 and expect a mass
    // rate of 124.684250. One changed rounding can thus fail several rows, so the name of a
    // failing row is a hint about the step and not proof of it; compare it with the other rows
    // that fail.
    const StepCase& c = GetParam();
    // Passing this vector makes the message boxes visible to the test. With the default null
    // argument RunReal would discard their texts, and a reading that raised a box would show up
    // just as puzzling line differences.
    std::vector<std::string> boxes;
    // The whole path from typed text to printed line runs here, so an expected value can move
    // because of parsing, unit conversion, the flow arithmetic or the formatting. Printed digits
    // are the sole evidence: an intermediate value that changes without reaching them goes
    // unnoticed, which is why the readings sit so close to a rounding boundary and why their
    // digits should not be tidied.
    const Lines panel = RunReal(c.reading, &boxes);
    // rounding_search skips readings that raise a message box, so one appearing here means the
    // program now reacts differently to the same input. The streamed boxes.front() is evaluated
    // just when the check fails, which is when the vector has an element; moving it out into a
    // variable would call front() on an empty vector in the passing case. The check does not stop
    // the test, so the lines below are still compared.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // A row with an empty list would run through here without comparing anything and leave the box
    // check as the whole test, so a row written by hand needs at least one line.
    for (const auto& [index, line] : c.lines) {
        SCOPED_TRACE(::testing::Message() << "line " << index + 1);
        // Guards the subscript below, because operator[] on a vector does not check its range:
        // index 24 needs a panel of at least 25 lines. It is an ASSERT so that a short panel ends
        // the test here. Little is lost by leaving early, as the rows list their indices in
        // ascending order and the later ones would be out of range as well.
        ASSERT_LT(index, panel.size());
        // Compares the exact text with no tolerance, since a difference of one in the last printed
        // digit is what a row is there to catch. In PrintTies_PrintTiesAway1 singles of that size
        // are 1/512 apart, so the expected 18106.312 stands for 18106.3125, an exact tie. Rounding
        // it to the even digit gives 18106.312, while rounding away from zero would give
        // 18106.313. Being an EXPECT, it lets the loop go on, so one run shows each listed line
        // that differs, which helps to tell an early change such as P1 from one in the final mass
        // rate.
        EXPECT_EQ(panel[index], line);
    }
}

// Rows as rounding_search prints them (seed 12, 20000 random readings).
// clang-format off
const StepCase kCases[] = {
    {"EntryText_TextReadAsDouble1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::P1, "17446.9697265625001"}}, std::nullopt},
     {{3, "Inlet Pressure                 P1= 17446.971 mmH2O"},
      {13, "Inlet Pressure                 P1= 17109.234 kgf/m²"},
      {18, "Mass Rate                       W= 3.412217 kg/sn"}}},
    {"EntryText_TextReadAsDouble2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::P1, "21808.5009765625001"}}, std::nullopt},
     {{3, "Inlet Pressure                 P1= 21808.502 mmH2O"},
      {13, "Inlet Pressure                 P1= 21386.336 kgf/m²"}}},
    {"EntryText_TextReadAsSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "72.4"}, {Entry::D2, "43.6"}, {Entry::P1, "5774.00"}, {Entry::P2, "2087.1"}, {Entry::Gamma, "808"}, {Entry::C, "0.977"}}, std::nullopt},
     {{18, "Mass Rate                       W= 11.966395 kg/sn"}}},
    {"EntryText_TextReadAsSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "256.9"}, {Entry::D2, "196.2"}, {Entry::P1, "1984.2"}, {Entry::P2, "374.4"}, {Entry::C, "0.924"}, {Entry::T, "38.1"}, {Entry::Patm, "10414"}, {Entry::R, "518.3"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 6.900092 m³/sn   (24840.33 m³/h )"}}},
    {"StoreOnce_StoreThroughDouble1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::P1, "17446.9697265625001"}}, std::nullopt},
     {{3, "Inlet Pressure                 P1= 17446.971 mmH2O"},
      {13, "Inlet Pressure                 P1= 17109.234 kgf/m²"},
      {18, "Mass Rate                       W= 3.412217 kg/sn"}}},
    {"StoreOnce_StoreThroughDouble2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "299.9"}, {Entry::D2, "183.6"}, {Entry::P1, "2629"}, {Entry::P2, "487"}, {Entry::C, "0.923"}, {Entry::T, "-7.12550964355466387e+00"}, {Entry::Patm, "10082"}, {Entry::R, "188.9"}, {Entry::k, "1.3"}}, std::nullopt},
     {{7, "Local Temperature               T=  266.025 K"}}},
    {"TemperatureOrder_FahrenheitOver181",
     {kGas, {9, 9, 4, 4, 1, 9, 2}, {{Entry::D1, "271.9"}, {Entry::D2, "154.2"}, {Entry::P1, "1806"}, {Entry::P2, "931"}, {Entry::C, "0.908"}, {Entry::T, "1.46165142822266034e+01"}, {Entry::Patm, "9642"}, {Entry::R, "188.9"}, {Entry::k, "1.3"}}, std::nullopt},
     {{7, "Local Temperature               T=  263.492 K"}}},
    {"TemperatureOrder_FahrenheitOver182",
     {kGas, {9, 9, 4, 4, 1, 9, 2}, {{Entry::D1, "222.2"}, {Entry::D2, "148.4"}, {Entry::P1, "416"}, {Entry::P2, "71"}, {Entry::C, "0.965"}, {Entry::T, "1.56155010986328531e+01"}, {Entry::Patm, "9329"}, {Entry::R, "518.3"}, {Entry::k, "1.31"}}, std::nullopt},
     {{7, "Local Temperature               T=  264.047 K"}}},
    {"TemperatureOrder_RankineFiveNinths1",
     {kGas, {9, 9, 4, 4, 1, 9, 4}, {{Entry::D1, "78.3"}, {Entry::D2, "48.7"}, {Entry::P1, "847"}, {Entry::P2, "277.0"}, {Entry::C, "0.968"}, {Entry::T, "4.78844082641601574e+02"}, {Entry::Patm, "9078"}, {Entry::R, "296.8"}, {Entry::k, "1.67"}}, std::nullopt},
     {{7, "Local Temperature               T=  266.024 K"}}},
    {"TemperatureOrder_RankineFiveNinths2",
     {kGas, {9, 9, 4, 4, 1, 9, 4}, {{Entry::D1, "205.6"}, {Entry::D2, "113.2"}, {Entry::P1, "1807.6"}, {Entry::P2, "692.8"}, {Entry::C, "0.919"}, {Entry::T, "5.76188113403320358e+02"}, {Entry::Patm, "10292"}, {Entry::R, "296.8"}, {Entry::k, "1.4"}}, std::nullopt},
     {{7, "Local Temperature               T=  320.104 K"}}},
    {"TemperatureOrder_KelvinOffsetExtended1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "137.0"}, {Entry::D2, "78.1"}, {Entry::P1, "616.4"}, {Entry::P2, "266.3"}, {Entry::C, "0.932"}, {Entry::T, "-7.12550964355467187e+00"}, {Entry::Patm, "9437"}, {Entry::R, "296.8"}, {Entry::k, "1.31"}}, std::nullopt},
     {{7, "Local Temperature               T=  266.024 K"}}},
    {"TemperatureOrder_KelvinOffsetExtended2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "156.1"}, {Entry::D2, "57.7"}, {Entry::P1, "1290.3"}, {Entry::P2, "577.1"}, {Entry::C, "0.901"}, {Entry::T, "-7.12550964355467098e+00"}, {Entry::Patm, "9919"}, {Entry::R, "296.8"}, {Entry::k, "1.31"}}, std::nullopt},
     {{7, "Local Temperature               T=  266.024 K"},
      {15, "Inlet Pressure Head            H1= 1027.089 m"}}},
    {"PressureFactor_FactorOfExactDecimal1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "131.7"}, {Entry::D2, "66.3"}, {Entry::P1, "1459.8"}, {Entry::P2, "3.8378907e-06"}, {Entry::C, "0.989"}, {Entry::T, "35.3"}, {Entry::Patm, "10000.094"}, {Entry::R, "188.9"}, {Entry::k, "1.67"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9806.513 kgf/m²"},
      {20, "Velocity at Throat             V2=  126.438 m/sec"}}},
    {"PressureFactor_FactorOfExactDecimal2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "197.0"}, {Entry::D2, "114.0"}, {Entry::P1, "1426.9"}, {Entry::P2, "3.837891e-06"}, {Entry::C, "0.902"}, {Entry::T, "19.8"}, {Entry::Patm, "10000.094"}, {Entry::R, "287"}, {Entry::k, "1.31"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9806.513 kgf/m²"}}},
    {"PressureFactor_FactorHeldInDouble1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "197.0"}, {Entry::D2, "114.0"}, {Entry::P1, "1426.9"}, {Entry::P2, "3.837891e-06"}, {Entry::C, "0.902"}, {Entry::T, "19.8"}, {Entry::Patm, "10000.094"}, {Entry::R, "287"}, {Entry::k, "1.31"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9806.513 kgf/m²"}}},
    {"PressureFactor_FactorHeldInDouble2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "143.2"}, {Entry::D2, "100.7"}, {Entry::P1, "925.2"}, {Entry::P2, "4.306641e-06"}, {Entry::C, "0.912"}, {Entry::T, "-0.5"}, {Entry::Patm, "10000.245"}, {Entry::R, "518.3"}, {Entry::k, "1.4"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9806.661 kgf/m²"}}},
    {"PressureFactor_FactorAsDivision1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "287.5"}, {Entry::D2, "113.2"}, {Entry::P1, "1026"}, {Entry::P2, "9.766516e-09"}, {Entry::C, "0.914"}, {Entry::T, "28.8"}, {Entry::Patm, "10007.156"}, {Entry::R, "287"}, {Entry::k, "1.3"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9813.439 kgf/m²"},
      {24, "Flow Rate                       Q= 1.202222 m³/sn   ( 4328.00 m³/h )"}}},
    {"PressureFactor_FactorAsDivision2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "27.2"}, {Entry::D2, "19.7"}, {Entry::P1, "293"}, {Entry::P2, "2.4414152e-07"}, {Entry::C, "0.939"}, {Entry::T, "-12.8"}, {Entry::Patm, "10032.128"}, {Entry::R, "518.3"}, {Entry::k, "1.3"}}, std::nullopt},
     {{18, "Pressure at Throat             P2= 9837.928 kgf/m²"}}},
    {"LiquidPowArgument_LiquidRatioSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "149.2"}, {Entry::D2, "108.1"}, {Entry::P1, "13237"}, {Entry::P2, "6053.0"}, {Entry::Gamma, "962"}, {Entry::C, "0.993"}}, std::nullopt},
     {{18, "Mass Rate                       W= 124.684250 kg/sn"}}},
    {"LiquidPowArgument_LiquidRatioSingle2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "259.3"}, {Entry::D2, "183.7"}, {Entry::P1, "23165.63"}, {Entry::P2, "16189.3"}, {Entry::Gamma, "935"}, {Entry::C, "0.954"}}, std::nullopt},
     {{18, "Mass Rate                       W= 330.708466 kg/sn"}}},
    {"LiquidSqrtArgument_LiquidRootArgSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "108.9"}, {Entry::D2, "53.8"}, {Entry::P1, "6534"}, {Entry::P2, "5728.60"}, {Entry::Gamma, "1372.0"}, {Entry::C, "0.931"}}, std::nullopt},
     {{18, "Mass Rate                       W= 10.161854 kg/sn"}}},
    {"LiquidSqrtArgument_LiquidRootArgSingle2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "75.4"}, {Entry::D2, "52.9"}, {Entry::P1, "5270.77"}, {Entry::P2, "4366"}, {Entry::Gamma, "1324.4"}, {Entry::C, "0.967"}}, std::nullopt},
     {{18, "Mass Rate                       W= 11.838719 kg/sn"}}},
    {"GasPowArguments_GasPressureRatioSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "299.5"}, {Entry::D2, "238.0"}, {Entry::P1, "456.4"}, {Entry::P2, "362.0"}, {Entry::C, "0.966"}, {Entry::T, "-15.5"}, {Entry::Patm, "9856"}, {Entry::R, "188.9"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 1.650031 m³/sn   ( 5940.11 m³/h )"}}},
    {"GasPowArguments_GasPressureRatioSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "256.9"}, {Entry::D2, "196.2"}, {Entry::P1, "1984.2"}, {Entry::P2, "374.4"}, {Entry::C, "0.924"}, {Entry::T, "38.1"}, {Entry::Patm, "10414"}, {Entry::R, "518.3"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 6.900092 m³/sn   (24840.33 m³/h )"}}},
    {"GasPowArguments_GasExponent1Single1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "236.3"}, {Entry::D2, "160.3"}, {Entry::P1, "477.7"}, {Entry::P2, "288"}, {Entry::C, "0.909"}, {Entry::T, "31.2"}, {Entry::Patm, "10065"}, {Entry::R, "518.3"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 1.556552 m³/sn   ( 5603.59 m³/h )"}}},
    {"GasPowArguments_GasExponent1Single2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "259.9"}, {Entry::D2, "199.7"}, {Entry::P1, "93"}, {Entry::P2, "17.9"}, {Entry::C, "0.910"}, {Entry::T, "3.7"}, {Entry::Patm, "10494"}, {Entry::R, "188.9"}, {Entry::k, "1.67"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.960768 m³/sn   ( 3458.77 m³/h )"}}},
    {"GasPowArguments_GasExponent2Single1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "183.0"}, {Entry::D2, "73.5"}, {Entry::P1, "2206"}, {Entry::P2, "456.6"}, {Entry::C, "0.941"}, {Entry::T, "42.9"}, {Entry::Patm, "9562"}, {Entry::R, "188.9"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.554029 m³/sn   ( 1994.50 m³/h )"}}},
    {"GasPowArguments_GasExponent2Single2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "263.0"}, {Entry::D2, "101.0"}, {Entry::P1, "2209.4"}, {Entry::P2, "502"}, {Entry::C, "0.900"}, {Entry::T, "-12.1"}, {Entry::Patm, "9801"}, {Entry::R, "518.3"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 1.468586 m³/sn   ( 5286.91 m³/h )"}}},
    {"GasPowArguments_GasAreaRatioSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "256.9"}, {Entry::D2, "202.7"}, {Entry::P1, "2241"}, {Entry::P2, "528"}, {Entry::C, "0.904"}, {Entry::T, "42.9"}, {Entry::Patm, "9879"}, {Entry::R, "188.9"}, {Entry::k, "1.31"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 4.684979 m³/sn   (16865.92 m³/h )"}}},
    {"GasPowArguments_GasAreaRatioSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "217.8"}, {Entry::D2, "90.9"}, {Entry::P1, "1857.5"}, {Entry::P2, "1336.6"}, {Entry::C, "0.955"}, {Entry::T, "48.0"}, {Entry::Patm, "9939"}, {Entry::R, "518.3"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.768480 m³/sn   ( 2766.53 m³/h )"}}},
    {"GasSqrtArgument_GasRootArgSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "250.5"}, {Entry::D2, "115.7"}, {Entry::P1, "2059"}, {Entry::P2, "1806.9"}, {Entry::C, "0.930"}, {Entry::T, "46.4"}, {Entry::Patm, "10197"}, {Entry::R, "259.8"}, {Entry::k, "1.67"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.586358 m³/sn   ( 2110.89 m³/h )"}}},
    {"GasSqrtArgument_GasRootArgSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "173.7"}, {Entry::D2, "138.3"}, {Entry::P1, "2874.7"}, {Entry::P2, "1527"}, {Entry::C, "0.908"}, {Entry::T, "21.9"}, {Entry::Patm, "9915"}, {Entry::R, "518.3"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 3.075407 m³/sn   (11071.47 m³/h )"}}},
    {"ResultsUnrounded_LiquidPowerSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "245.5"}, {Entry::D2, "185.1"}, {Entry::P1, "11131.6"}, {Entry::P2, "10392.61"}, {Entry::Gamma, "1047"}, {Entry::C, "0.988"}}, std::nullopt},
     {{18, "Mass Rate                       W= 125.909615 kg/sn"}}},
    {"ResultsUnrounded_LiquidPowerSingle2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "221.7"}, {Entry::D2, "159.5"}, {Entry::P1, "7254"}, {Entry::P2, "5991.81"}, {Entry::Gamma, "1245"}, {Entry::C, "0.969"}}, std::nullopt},
     {{18, "Mass Rate                       W= 125.645729 kg/sn"}}},
    {"ResultsUnrounded_LiquidRootResultSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "149.2"}, {Entry::D2, "108.1"}, {Entry::P1, "13237"}, {Entry::P2, "6053.0"}, {Entry::Gamma, "962"}, {Entry::C, "0.993"}}, std::nullopt},
     {{18, "Mass Rate                       W= 124.684250 kg/sn"}}},
    {"ResultsUnrounded_LiquidRootResultSingle2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "116.7"}, {Entry::D2, "43.5"}, {Entry::P1, "10098.91"}, {Entry::P2, "7612.7"}, {Entry::Gamma, "1086"}, {Entry::C, "0.939"}}, std::nullopt},
     {{18, "Mass Rate                       W= 10.256528 kg/sn"}}},
    {"ResultsUnrounded_GasPowerSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "236.6"}, {Entry::D2, "106.6"}, {Entry::P1, "2324.3"}, {Entry::P2, "1006"}, {Entry::C, "0.910"}, {Entry::T, "46.6"}, {Entry::Patm, "9208"}, {Entry::R, "188.9"}, {Entry::k, "1.31"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.993644 m³/sn   ( 3577.12 m³/h )"}}},
    {"ResultsUnrounded_GasPowerSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "299.5"}, {Entry::D2, "238.0"}, {Entry::P1, "456.4"}, {Entry::P2, "362.0"}, {Entry::C, "0.966"}, {Entry::T, "-15.5"}, {Entry::Patm, "9856"}, {Entry::R, "188.9"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 1.650031 m³/sn   ( 5940.11 m³/h )"}}},
    {"ResultsUnrounded_GasRootResultSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "119.0"}, {Entry::D2, "64.8"}, {Entry::P1, "598.3"}, {Entry::P2, "143"}, {Entry::C, "0.910"}, {Entry::T, "-2.5"}, {Entry::Patm, "9035"}, {Entry::R, "188.9"}, {Entry::k, "1.31"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.219720 m³/sn   (  790.99 m³/h )"}}},
    {"ResultsUnrounded_GasRootResultSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "56.1"}, {Entry::D2, "28.1"}, {Entry::P1, "2582"}, {Entry::P2, "2049.7"}, {Entry::C, "0.965"}, {Entry::T, "-20.0"}, {Entry::Patm, "10336"}, {Entry::R, "296.8"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.048939 m³/sn   (  176.18 m³/h )"}}},
    {"FlowProduct_FlowCoefficientAreaSingle1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "226.4"}, {Entry::D2, "87.8"}, {Entry::P1, "25935.0"}, {Entry::P2, "8920.7"}, {Entry::Gamma, "1076.1"}, {Entry::C, "0.974"}}, std::nullopt},
     {{18, "Mass Rate                       W= 113.054741 kg/sn"}}},
    {"FlowProduct_FlowCoefficientAreaSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "115.5"}, {Entry::D2, "79.6"}, {Entry::P1, "644.3"}, {Entry::P2, "328.4"}, {Entry::C, "0.925"}, {Entry::T, "-14.1"}, {Entry::Patm, "10020"}, {Entry::R, "518.3"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.466166 m³/sn   ( 1678.20 m³/h )"}}},
    {"LiquidMassRate_LiquidMassFromStoredFlow1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "226.4"}, {Entry::D2, "87.8"}, {Entry::P1, "25935.0"}, {Entry::P2, "8920.7"}, {Entry::Gamma, "1076.1"}, {Entry::C, "0.974"}}, std::nullopt},
     {{18, "Mass Rate                       W= 113.054741 kg/sn"}}},
    {"LiquidMassRate_LiquidMassFromStoredFlow2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "204.8"}, {Entry::D2, "115.2"}, {Entry::P1, "4990.97"}, {Entry::P2, "1536.1"}, {Entry::Gamma, "837.2"}, {Entry::C, "0.940"}}, std::nullopt},
     {{18, "Mass Rate                       W= 77.805206 kg/sn"}}},
    {"GasMassRate_GasMassFromUnroundedFlow1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "2614"}, {Entry::D2, "1432"}, {Entry::P1, "534"}, {Entry::P2, "360"}, {Entry::C, "0.948"}, {Entry::T, "28.0"}, {Entry::Patm, "9453"}, {Entry::R, "287"}, {Entry::k, "1.4"}}, std::nullopt},
     {{25, "Mass Rate                       W=   96.254 kg/sn"}}},
    {"GasMassRate_GasMassFromUnroundedFlow2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "2612"}, {Entry::D2, "915"}, {Entry::P1, "2206.1"}, {Entry::P2, "312"}, {Entry::C, "0.977"}, {Entry::T, "47.9"}, {Entry::Patm, "9596"}, {Entry::R, "296.8"}, {Entry::k, "1.67"}}, std::nullopt},
     {{25, "Mass Rate                       W=  116.801 kg/sn"}}},
    {"Velocities_VelocitiesFromUnroundedFlow1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "66.0"}, {Entry::D2, "28.1"}, {Entry::P1, "15348"}, {Entry::P2, "6865.2"}, {Entry::Gamma, "1375"}, {Entry::C, "0.948"}}, std::nullopt},
     {{16, "Velocity at Throat             V2=   10.606 m/sec"}}},
    {"Velocities_VelocitiesFromUnroundedFlow2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "56.9"}, {Entry::D2, "32.7"}, {Entry::P1, "2337"}, {Entry::P2, "1502"}, {Entry::C, "0.971"}, {Entry::T, "42.6"}, {Entry::Patm, "9316"}, {Entry::R, "296.8"}, {Entry::k, "1.4"}}, std::nullopt},
     {{20, "Velocity at Throat             V2=  120.060 m/sec"}}},
    {"Velocities_GasThroatVelocityFromInlet1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "123.8"}, {Entry::D2, "60.0"}, {Entry::P1, "1421.0"}, {Entry::P2, "1173.5"}, {Entry::C, "0.983"}, {Entry::T, "40.7"}, {Entry::Patm, "9462"}, {Entry::R, "518.3"}, {Entry::k, "1.31"}}, std::nullopt},
     {{20, "Velocity at Throat             V2=   87.281 m/sec"}}},
    {"Velocities_GasThroatVelocityFromInlet2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "21.7"}, {Entry::D2, "16.9"}, {Entry::P1, "2463"}, {Entry::P2, "1254"}, {Entry::C, "0.986"}, {Entry::T, "16.3"}, {Entry::Patm, "9171"}, {Entry::R, "518.3"}, {Entry::k, "1.31"}}, std::nullopt},
     {{20, "Velocity at Throat             V2=  214.163 m/sec"}}},
    {"HourlyFlow_HourlyFlowSingle1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "210.5"}, {Entry::D2, "140.9"}, {Entry::P1, "232.6"}, {Entry::P2, "44.9"}, {Entry::C, "0.949"}, {Entry::T, "-5.1"}, {Entry::Patm, "9937"}, {Entry::R, "287"}, {Entry::k, "1.31"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.882054 m³/sn   ( 3175.39 m³/h )"}}},
    {"HourlyFlow_HourlyFlowSingle2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "192.5"}, {Entry::D2, "122.1"}, {Entry::P1, "626"}, {Entry::P2, "530"}, {Entry::C, "0.962"}, {Entry::T, "-13.7"}, {Entry::Patm, "9254"}, {Entry::R, "259.8"}, {Entry::k, "1.4"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 0.445485 m³/sn   ( 1603.75 m³/h )"}}},
    {"HourlyFlow_HourlyFlowUnrounded1",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "256.9"}, {Entry::D2, "202.7"}, {Entry::P1, "2241"}, {Entry::P2, "528"}, {Entry::C, "0.904"}, {Entry::T, "42.9"}, {Entry::Patm, "9879"}, {Entry::R, "188.9"}, {Entry::k, "1.31"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 4.684979 m³/sn   (16865.92 m³/h )"}}},
    {"HourlyFlow_HourlyFlowUnrounded2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "275.6"}, {Entry::D2, "152.9"}, {Entry::P1, "2884"}, {Entry::P2, "1635.2"}, {Entry::C, "0.929"}, {Entry::T, "0.3"}, {Entry::Patm, "9938"}, {Entry::R, "287"}, {Entry::k, "1.3"}}, std::nullopt},
     {{24, "Flow Rate                       Q= 2.243237 m³/sn   ( 8075.65 m³/h )"}}},
    {"PrintTies_PrintTiesAway1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "206.0"}, {Entry::D2, "73.3"}, {Entry::P1, "18463.73"}, {Entry::P2, "7170.47"}, {Entry::Gamma, "1489.9"}, {Entry::C, "0.958"}}, std::nullopt},
     {{13, "Inlet Pressure                 P1= 18106.312 kgf/m²"}}},
    {"PrintTies_PrintTiesAway2",
     {kGas, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "103.2"}, {Entry::D2, "66.2"}, {Entry::P1, "750"}, {Entry::P2, "98.3"}, {Entry::C, "0.940"}, {Entry::T, "43.0"}, {Entry::Patm, "10108"}, {Entry::R, "287"}, {Entry::k, "1.31"}}, std::nullopt},
     {{17, "Inlet Pressure                 P1= 10647.812 kgf/m²"}}},
    {"NumberText_NumberTextTiesToEven1",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "182.3565"}, {Entry::D2, "163.7"}, {Entry::P1, "18660"}, {Entry::P2, "18206"}, {Entry::Gamma, "945.6"}, {Entry::C, "0.965"}}, UnitChange{Entry::D1, 2}},
     {{9, "Inlet Area                     A1= 0.026118 m²"},
      {17, "Flow Rate                       Q= 0.105275 m³/sn"},
      {18, "Mass Rate                       W= 99.548027 kg/sn"}}},
    {"NumberText_NumberTextTiesToEven2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "258.1985"}, {Entry::D2, "135.0"}, {Entry::P1, "411.6"}, {Entry::P2, "357.79"}, {Entry::Gamma, "720.4"}, {Entry::C, "0.979"}}, UnitChange{Entry::D1, 2}},
     {{18, "Mass Rate                       W= 12.705000 kg/sn"}}},
    {"NumberText_NumberTextTruncated1",
     {kLiquid, {9, 9, 2, 4, 1, 9, 1}, {{Entry::D1, "0.94921875"}, {Entry::D2, "300"}, {Entry::P1, "24000.4"}, {Entry::P2, "15507"}, {Entry::Gamma, "955"}, {Entry::C, "0.957"}}, UnitChange{Entry::D1, 3}},
     {{9, "Inlet Area                     A1= 0.707657 m²"}}},
    {"NumberText_NumberTextTruncated2",
     {kLiquid, {9, 9, 4, 4, 1, 9, 1}, {{Entry::D1, "294.4630"}, {Entry::D2, "119.3"}, {Entry::P1, "4556.5"}, {Entry::P2, "3493.50"}, {Entry::Gamma, "1061"}, {Entry::C, "0.932"}}, UnitChange{Entry::D1, 2}},
     {{9, "Inlet Area                     A1= 0.068101 m²"},
      {18, "Mass Rate                       W= 49.681099 kg/sn"}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Pinned, RoundingStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorelix::rounding

// Fuzzes the whole Calculate command in the core, on an in-memory window.
//
// Input: the decimal separator, texts for any of the ten entry fields, unit
// indices (mostly names of units, sometimes any 32-bit value) and the fluid
// kind, then a few user actions (switching the fluid, changing a unit
// selector, typing a new text, Calculate), and a last Calculate. Each action
// runs as its own event, as the window dispatches it.
//
// Checked: no crash and no sanitizer report; every message box shows one of
// the program's fixed messages (the conversion error quoting a text that an
// entry field held, the three floating-point errors with a full stop, the
// domain and overflow reports of sqrt and pow); after every Calculate the
// results panel is empty (an entry failed) or holds the echo block and then
// either no result line or all of them, each line of its documented shape.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors/error_display.h"
#include "core/errors/message_box.h"
#include "core/flow/calculate.h"
#include "core/flow/gas_density.h"
#include "core/state/calc_state.h"
#include "core/state/memory_form.h"
#include "core/units/unit_selectors.h"
#include "fuzz_check.h"

namespace {

using quorelix::Entry;

// The in-memory window, remembering every text an entry field has held.
class RecordingForm : public quorelix::MemoryForm {
public:
    explicit RecordingForm(char separator) : MemoryForm(separator)
    {
        for (Entry entry : quorelix::kAllEntries) held_.insert(EntryText(entry));
    }

    void SetEntryText(Entry entry, const std::string& text) override
    {
        held_.insert(text);
        MemoryForm::SetEntryText(entry, text);
    }

    void Put(Entry entry, const std::string& text)
    {
        held_.insert(text);
        SetEntryTextQuietly(entry, text);
    }

    bool Held(const std::string& text) const { return held_.count(text) != 0; }

private:
    std::set<std::string> held_;
};

RecordingForm* currentForm = nullptr;

bool IsFixedMessage(const std::string& text)
{
    static const std::set<std::string> kFixed = {"Floating point division by zero.",
                                                 "Invalid floating point operation.",
                                                 "Floating point overflow.",
                                                 "sqrt: DOMAIN error",
                                                 "pow: DOMAIN error",
                                                 "pow: OVERFLOW error"};
    if (kFixed.count(text)) return true;
    // "'<text>' is not a valid floating point value." for a text a field held.
    constexpr std::string_view kTail = "' is not a valid floating point value.";
    if (text.size() < kTail.size() + 1 || text.front() != '\'' ||
        text.compare(text.size() - kTail.size(), kTail.size(), kTail) != 0)
        return false;
    return currentForm->Held(text.substr(1, text.size() - kTail.size() - 1));
}

void CheckBox(const quorelix::MessageBoxRequest& box)
{
    FUZZ_CHECK(IsFixedMessage(box.text), box.text);
}

// Whether `line` is `format` with each "%W.Pf" filled by a number printed
// that way: blanks, then "-"? digits "." P digits, or a sign and NAN or INF,
// right-aligned in at least W characters.
bool MatchesFormat(std::string_view line, std::string_view format)
{
    size_t l = 0;
    for (size_t f = 0; f < format.size();) {
        if (format[f] != '%') {
            if (l >= line.size() || line[l] != format[f]) return false;
            ++l, ++f;
            continue;
        }
        const size_t width = static_cast<size_t>(format[f + 1] - '0');
        const size_t precision = static_cast<size_t>(format[f + 3] - '0');
        f += 5;
        const size_t start = l;
        while (l < line.size() && line[l] == ' ') ++l;
        const size_t numberStart = l;
        if (l < line.size() && (line[l] == '+' || line[l] == '-') &&
            (line.substr(l + 1, 3) == "NAN" || line.substr(l + 1, 3) == "INF")) {
            l += 4;
        } else {
            if (l < line.size() && line[l] == '-') ++l;
            const size_t digitsStart = l;
            while (l < line.size() && line[l] >= '0' && line[l] <= '9') ++l;
            if (l == digitsStart || (l - digitsStart > 1 && line[digitsStart] == '0')) return false;
            if (l >= line.size() || line[l] != '.') return false;
            ++l;
            const size_t decimals = l;
            while (l < line.size() && line[l] >= '0' && line[l] <= '9') ++l;
            if (l - decimals != precision) return false;
        }
        // Right-aligned: blanks only up to the width.
        const size_t field = l - start;
        const size_t number = l - numberStart;
        if (field < width || (numberStart > start && field != width) || number == 0) return false;
    }
    return l == line.size();
}

const std::vector<std::string_view> kLiquidResults = {
    "Inlet Area                     A1= %8.6f m²",     "Throat Area                    A2= %8.6f m²",
    "Inlet Pressure Head            H1= %8.3f m",      "Pressure Head at Throat        H2= %8.3f m",
    "Inlet Pressure                 P1= %8.3f kgf/m²", "Pressure at Throat             P2= %8.3f kgf/m²",
    "Inlet Velocity                 V1= %8.3f m/sec",  "Velocity at Throat             V2= %8.3f m/sec",
    "Flow Rate                       Q= %8.6f m³/sn",  "Mass Rate                       W= %8.6f kg/sn",
};

const std::vector<std::string_view> kGasResults = {
    "Inlet Area                     A1= %8.6f m²",     "Throat Area                    A2= %8.6f m²",
    "Inlet Pressure Head            H1= %8.3f m",      "Pressure Head at Throat        H2= %8.3f m",
    "Inlet Pressure                 P1= %8.3f kgf/m²", "Pressure at Throat             P2= %8.3f kgf/m²",
    "Inlet Velocity                 V1= %8.3f m/sec",  "Velocity at Throat             V2= %8.3f m/sec",
    "Density at Local Conditions    ro= %8.3f kg/m³",  "Density at Inlet              ro1= %8.3f kg/m³",
    "Density at Throat             ro2= %8.3f kg/m³",  "Flow Rate                       Q= %8.6f m³/sn   (%8.2f m³/h )",
    "Mass Rate                       W= %8.3f kg/sn",
};

void CheckPanel(const std::vector<std::string>& panel)
{
    if (panel.empty()) return;  // an entry failed before anything was written
    std::vector<std::string_view> expected = {
        "Predictions:",
        "Inlet Diameter                 D1= %8.3f m",
        "Throat Diameter                D2= %8.3f m",
        "Inlet Pressure                 P1= %8.3f mmH2O",
        "Pressure at Throat             P2= %8.3f mmH2O",
        "Specific Weight of Fluid    Gamma= %8.3f kgf/m3",
    };
    if (quorelix::idx_fluid == 1) {
        expected.push_back("Atmospheric Pressure           Pa= %8.3f mmH2O");
        expected.push_back("Local Temperature               T= %8.3f K");
        expected.push_back("Ratio for Specific Heats        k= %8.3f ");
        expected.push_back("Gas Constant                    R= %8.3f ");
    }
    expected.push_back("Coefficient for Venturimeter    C= %8.3f ");
    expected.push_back("");
    expected.push_back("Goals:");
    const auto& results = quorelix::idx_fluid == 0 ? kLiquidResults : kGasResults;
    // Either the computation failed (no result line) or every line is there.
    FUZZ_CHECK(panel.size() == expected.size() || panel.size() == expected.size() + results.size(), panel.back());
    expected.insert(expected.end(), results.begin(), results.end());
    for (size_t i = 0; i < panel.size(); ++i) FUZZ_CHECK(MatchesFormat(panel[i], expected[i]), panel[i]);
    FUZZ_CHECK(std::memchr(quorelix::CalcState.LineBuffer, '\0', sizeof quorelix::CalcState.LineBuffer) != nullptr,
               panel.back());
}

std::int32_t UnitIndex(FuzzedDataProvider& input, std::int32_t initial)
{
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return input.ConsumeIntegral<std::int32_t>();
        case 1:
        case 2:
            return initial;
        default:
            return input.ConsumeIntegralInRange<std::int32_t>(-1, 12);
    }
}

constexpr Entry kEntries[] = {Entry::P1, Entry::P2, Entry::D1,   Entry::D2, Entry::Gamma,
                              Entry::C,  Entry::T,  Entry::Patm, Entry::R,  Entry::k};
constexpr quorelix::Entry kSelectors[] = {quorelix::Entry::P1, quorelix::Entry::P2,    quorelix::Entry::D1,
                                          quorelix::Entry::D2, quorelix::Entry::Gamma, quorelix::Entry::Patm,
                                          quorelix::Entry::T};

enum class Action { Fluid, Unit, Type, Calculate, kMaxValue = Calculate };

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quorelix::SetMessageBoxHandler(CheckBox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    quorelix::ResetCalculationState();
    RecordingForm form(input.ConsumeBool() ? ',' : '.');
    currentForm = &form;

    for (Entry entry : kEntries)
        if (input.ConsumeBool()) form.Put(entry, input.ConsumeRandomLengthString(48));
    quorelix::idx_P1 = UnitIndex(input, quorelix::idx_P1);
    quorelix::idx_P2 = UnitIndex(input, quorelix::idx_P2);
    quorelix::idx_D1 = UnitIndex(input, quorelix::idx_D1);
    quorelix::idx_D2 = UnitIndex(input, quorelix::idx_D2);
    quorelix::idx_Sg = UnitIndex(input, quorelix::idx_Sg);
    quorelix::idx_Pa = UnitIndex(input, quorelix::idx_Pa);
    quorelix::idx_T = UnitIndex(input, quorelix::idx_T);
    quorelix::idx_fluid = input.ConsumeIntegralInRange(-1, 2);

    for (int step = 0; step < 8 && input.remaining_bytes() > 0; ++step) {
        switch (input.ConsumeEnum<Action>()) {
            case Action::Fluid: {
                const int position = input.ConsumeIntegralInRange(-1, 2);
                quorelix::DispatchEvent([&] { quorelix::ChangeFluid(form, position); });
                break;
            }
            case Action::Unit: {
                const auto selector = input.PickValueInArray(kSelectors);
                const int position = input.ConsumeIntegralInRange(-1, 11);
                quorelix::DispatchEvent([&] { quorelix::ChangeUnit(form, selector, position); });
                break;
            }
            case Action::Type: {
                // A typed text raises its own change event (T, Patm, R) inside.
                const Entry entry = input.PickValueInArray(kEntries);
                form.SetEntryText(entry, input.ConsumeRandomLengthString(48));
                break;
            }
            case Action::Calculate:
                quorelix::DispatchEvent([&] { quorelix::Calculate(form); });
                CheckPanel(form.Results());
                break;
        }
    }
    quorelix::DispatchEvent([&] { quorelix::Calculate(form); });
    CheckPanel(form.Results());
    currentForm = nullptr;
    return 0;
}

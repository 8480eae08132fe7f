// The command line of quorelix-cli: one reading given by options (or solved
// backwards for one entry with --solve), a sheet (--csv), a lab sheet (--lab)
// with the meter given by options, or --help / --version.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "cli/reading/reading.h"

namespace quorelix::cli {

// A usage mistake: an unknown option or unit, a missing value, a combination
// that makes no sense. Its text names what was wrong and what is valid.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole text: what() ends at a zero byte, which a sheet's cell may hold.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// The options that give a lab sheet's own texts, without their dashes: the
// inputs' standard uncertainties, the water temperature (in the --T-unit's
// unit) and a reference C. Each takes a number text.
inline constexpr std::array<const char*, 8> kLabTextOptions = {"u-P",  "u-volume", "u-time",  "u-Q",
                                                               "u-D1", "u-D2",     "water-T", "reference-C"};
using LabTexts = std::array<std::optional<std::string_view>, kLabTextOptions.size()>;

struct CommandLine {
    enum class Kind { Reading, Sheet, Lab, Help, Version };
    Kind kind = Kind::Reading;
    Reading reading;                     // for a reading; its texts point into the arguments
    bool fluidGiven = false;             // --fluid was given (reading.fluid is 0 without it too)
    std::string_view sheetPath;          // for a sheet or a lab sheet: a file, or "-" for standard input
    std::optional<std::string_view> nu;  // --nu: kinematic viscosity text, m2/s
    std::optional<char> separator;       // --decimal-separator, if given
    std::optional<char> delimiter;       // --delimiter (a sheet), if given
    bool json = false;                   // --format json
    std::optional<Entry> solve;          // --solve NAME: the entry to find
    std::string_view targetQuantity;     // --target Q=VALUE: "Q" or "W"
    std::string_view targetValue;        //   and the value's text
    unsigned jobs = 0;                   // --jobs: threads for a sheet; 0: one per available core
    bool windowWay = false;              // --window-way: a sheet's every row the window's way
    LabTexts labTexts;                   // --u-P ... --reference-C, in kLabTextOptions' order
};

// The arguments after the program name. Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace quorelix::cli

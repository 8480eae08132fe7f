// One reading: what a user does in the window, as the command line or one row
// of a sheet gives it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "cli/fields.h"

namespace quorelix::cli {

struct Reading {
    int fluid = 0;  // 0 liquid, 1 gas
    // The text typed into each entry field, indexed by Entry; nothing: not typed.
    std::array<std::optional<std::string_view>, kAllEntries.size()> entries;
    // The unit picked in each field's selector, 1-based, indexed by Entry; 0: not picked.
    std::array<int, kAllEntries.size()> units{};
    char separator = '.';
};

}  // namespace quorelix::cli
